#pragma once
// A small program side for the index-range tests: programs 1 and 2, tasks 0 and 1 of program 1
// and task 0 of program 2, and in every array bounded per program and task a layout of rows
// that differs from one array to the next, so that a pair written or read through the wrong
// member shows up as wrong numbers.

#include "model/index_builders.h"
#include "model/store.h"
#include "record_fill.h"

#include <cstddef>

namespace model_test {

// Rows of one array: program 1 task 0, then program 1 task 1, then program 2 task 0.
struct ChildLayout
{
    int p1t0;
    int p1t1;
    int p2t0;

    explicit ChildLayout(std::size_t pairPosition)
        : p1t0(int(pairPosition % 4) + 1)
        , p1t1(int(pairPosition % 3) + 1)
        , p2t0(int(pairPosition % 2) + 1)
    { }
};

inline void addTwoProgramsWithTasks(model::TComp_Data &data)
{
    data.Programs.resize(3);
    data.Programs[1].Program_ID = 1;
    data.Programs[2].Program_ID = 2;
    data.Tasks.push_back(filled<records::TTask>([&](records::TTask &r) {
        r.Program_ID = 1;
        r.Task_ID = 0;
    }));
    data.Tasks.push_back(filled<records::TTask>([&](records::TTask &r) {
        r.Program_ID = 1;
        r.Task_ID = 1;
    }));
    data.Tasks.push_back(filled<records::TTask>([&](records::TTask &r) {
        r.Program_ID = 2;
        r.Task_ID = 0;
    }));
}

// Fills every array of the pair table with its own layout (see ChildLayout).
inline void fillEveryChildArray(model::TComp_Data &data)
{
    const auto pairs = model::ProgramChildArrays();
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        if (!pairs[k].appendRow)
            continue;
        const ChildLayout layout(k);
        for (int i = 0; i < layout.p1t0; ++i)
            pairs[k].appendRow(data, { 1, 0 });
        for (int i = 0; i < layout.p1t1; ++i)
            pairs[k].appendRow(data, { 1, 1 });
        for (int i = 0; i < layout.p2t0; ++i)
            pairs[k].appendRow(data, { 2, 0 });
    }
}

} // namespace model_test
