#pragma once
// The large records have constructors of their own and so take no designated initialisers:
// a test names the fields it sets on a default record instead.
//     data.Tasks.push_back(filled<records::TTask>([&](records::TTask &r) { r.Task_ID = 1; }));

template<typename Record, typename Fill> Record filled(Fill &&fill)
{
    Record record;
    fill(record);
    return record;
}
