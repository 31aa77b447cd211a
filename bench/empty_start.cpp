// The runtime's own start: a program that does nothing but is linked to the same shared
// libraries as the compare program's engine, so that starting it costs what loading and
// relocating those libraries costs. bench_compare_files measures it beside the compare program,
// bench_merge beside the merge program's start without input files.
#include <QtGlobal>

int main()
{
    // A call into the library keeps the linker from dropping it.
    return qVersion() == nullptr ? 1 : 0;
}
