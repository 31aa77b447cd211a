#pragma once
// Lists built from a side's current data once it is read, which move with it into its slot: the
// literals written in expressions (programs, data sources, variables, forms, keys), the programs
// named through ProgIdx calls, the programs named by SelectProgram properties of controls, and
// the data sources named by SourceTable properties. Each build replaces its list.

namespace compare_app::loading {

// The start sizes of the lists, raised by the builders when a list comes near its size: a list
// of a large project starts the next build large. The loading state keeps them between loads.
struct DerivedListCapacities
{
    int Literals = 1000;
    int Literals_var = 1000;
    int Literals_Form = 500;
    int Literals_KEY = 1000;
    int Select_Programs = 1000;
    int Source_Tables = 1000;

    void reset() { *this = DerivedListCapacities {}; }
};

// The program, data-source, variable and form literals of every expression. With aXmlSource
// (a project read from its XML export) program and data-source literals written in braces are
// taken in preference to plain ones.
void BuildExpressionLiterals(bool aXmlSource);

// The key literals ("'KEY", or "'INDEX" in an XML export) of the key expressions of programs and
// tasks, each with the main data source of its program or task.
void BuildKeyLiterals(bool aXmlSource);

// The program names of the ProgIdx calls of every expression, with whether the call asks for a
// public name.
void BuildProgIdxValues();

// The programs that controls' SelectProgram properties name.
void BuildSelectProgramList();

} // namespace compare_app::loading
