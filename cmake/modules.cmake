# One static library per source folder; sources are picked up from the folder so that
# adding a topic never means editing a list.
set(VELTRANE_CORPUS_DIR "${CMAKE_SOURCE_DIR}/../shared/corpus" CACHE PATH "Real Magic xpa sources used by tests and benchmarks")

# One precompiled header serves every library and one every test executable: each target
# compiling its own copy of the same headers cost a build more than forty header compiles of
# about ten seconds each. The owners compile nothing else; GCC refuses a header compiled with
# other options (-Winvalid-pch, an error where warnings are), so a target whose options stop
# matching fails to build rather than building slowly.
function(veltrane_pch_owner name header)
  if(TARGET ${name})
    return()
  endif()
  set(source "${CMAKE_BINARY_DIR}/${name}.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "// Owner of a shared precompiled header: compiles nothing of its own.\n")
  endif()
  add_library(${name} STATIC "${source}")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE Qt6::Core ${ARGN})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_precompile_headers(${name} PRIVATE "${header}")
endfunction()

# veltrane_module(<name> FOLDER <dir> [DEPS <targets>...])
function(veltrane_module name)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_FOLDER}/*.cpp" "${ARG_FOLDER}/*.h")
  file(GLOB compiled CONFIGURE_DEPENDS "${ARG_FOLDER}/*.cpp")
  if(NOT compiled)
    # A layer whose first sources are still to come: its dependants link it already.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  veltrane_pch_owner(veltrane_pch_core "${CMAKE_SOURCE_DIR}/src/pch_core.h")
  target_precompile_headers(${name} REUSE_FROM veltrane_pch_core)
  # Sixteen sources to a unity batch: at this build's level of optimisation every batch emits
  # its own copy of each inline function and template it uses, and the records' members and
  # containers are most of a library's code; two batches of eight took a third longer than
  # one of sixteen.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# veltrane_unity_groups(<target> <folder> <group>...): a library whose sources cannot all share
# a unity source (they repeat file-local names) is compiled in the given groups, each a list of
# source names without extension separated by spaces; a source of the folder in no group, such
# as a new one, is compiled alone, so a wrong or stale list costs build time, never a failure.
function(veltrane_unity_groups target folder)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  set(number 0)
  foreach(group IN LISTS ARGN)
    string(REGEX REPLACE "[ \t\r\n]+" ";" names "${group}")
    foreach(source IN LISTS names)
      set(path "${CMAKE_SOURCE_DIR}/src/${folder}/${source}.cpp")
      if(EXISTS "${path}")
        set_property(SOURCE "${path}" PROPERTY UNITY_GROUP "${target}_${number}")
      endif()
    endforeach()
    math(EXPR number "${number} + 1")
  endforeach()
endfunction()

# veltrane_program(<name> MAIN <source> MODULE <source> MODULE_MACRO <macro>
#                  ENGINE <archives>... WINDOWS <archives>... [LINK <targets>...])
# A program whose executable holds the engine with QtCore only and exports it; its windows are
# a module beside it (<name>_windows), loaded only where a window may be shown, that calls the
# executable's engine. The window archives are linked whole into the module and the engine's
# whole into the executable, never both: one copy of each global. The executable names the
# module's file in <macro>; LINK follows the engine's archives (their own dependencies).
function(veltrane_program name)
  cmake_parse_arguments(ARG "" "MAIN;MODULE;MODULE_MACRO" "ENGINE;WINDOWS;LINK" ${ARGN})
  set(module ${name}_windows)
  set_target_properties(${ARG_WINDOWS} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  add_library(${module} MODULE ${ARG_MODULE})
  set_target_properties(${module} PROPERTIES PREFIX "")
  target_include_directories(${module} PRIVATE "${CMAKE_SOURCE_DIR}/src"
    "$<TARGET_PROPERTY:pugixml::static,INTERFACE_INCLUDE_DIRECTORIES>")
  target_compile_options(${module} PRIVATE -Wall -Wextra)
  set(window_files)
  foreach(archive IN LISTS ARG_WINDOWS)
    list(APPEND window_files "$<TARGET_FILE:${archive}>")
  endforeach()
  add_dependencies(${module} ${ARG_WINDOWS})
  target_link_libraries(${module} PRIVATE
    -Wl,--whole-archive ${window_files} -Wl,--no-whole-archive
    Qt6::Widgets Qt6::Gui Qt6::Core)

  add_executable(${name} ${ARG_MAIN})
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  set(engine_files)
  foreach(archive IN LISTS ARG_ENGINE)
    list(APPEND engine_files "$<TARGET_FILE:${archive}>")
  endforeach()
  target_link_libraries(${name} PRIVATE
    -Wl,--whole-archive ${engine_files} -Wl,--no-whole-archive ${ARG_LINK})
  target_compile_definitions(${name} PRIVATE
    ${ARG_MODULE_MACRO}="$<TARGET_FILE_NAME:${module}>")
  # A library that the engine's archives name but nothing in the executable calls (the archive
  # library, loaded when needed) is not loaded at every start.
  target_link_options(${name} PRIVATE "LINKER:--as-needed")
  # The executable is linked at a fixed address: a position-independent one has each of its
  # own pointers (about seven thousand in either program) relocated at every start, which gives
  # the process a private copy of every page holding one, a page fault each. Its code is still
  # compiled position-independent, as Qt asks of code that uses it; the window module finds the
  # engine's exported symbols all the same.
  target_link_options(${name} PRIVATE "-no-pie")
  # Building the program builds its windows.
  add_dependencies(${name} ${module})
  install(TARGETS ${name} RUNTIME DESTINATION bin)
  install(TARGETS ${module} LIBRARY DESTINATION bin)
endfunction()

# The project's own libraries among <targets> and all they link, directly or not, added to <out>.
function(veltrane_project_archives out)
  set(found ${${out}})
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target} OR target IN_LIST found)
      continue()
    endif()
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    list(APPEND found ${target})
    get_target_property(type ${target} TYPE)
    set(below)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(below ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    list(APPEND below ${interface})
    list(FILTER below EXCLUDE REGEX "-NOTFOUND$")
    veltrane_project_archives(found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# In the sanitizer build the test sources are compiled with AddressSanitizer but without
# UndefinedBehaviorSanitizer and without line tables: its checks on every arithmetic, pointer and
# call of the tests' own code took four tenths of the whole build, and the tests' failures name
# their lines themselves. The code under test keeps both sanitizers: an inline function that a
# test source and a library both compile is taken from the library, because its archives come
# before the test's objects on the link line (mold takes the first copy by that order and still
# finds what a later object needs in an earlier archive; with another linker the tests keep the
# libraries' flags).
if(VELTRANE_SANITIZE AND VELTRANE_LINKER_mold)
  set(VELTRANE_TEST_SOURCE_OPTIONS -fno-sanitize=undefined -g0 -O0)
else()
  set(VELTRANE_TEST_SOURCE_OPTIONS)
endif()

# veltrane_test_sources(<target> <targets it links>...): a test's or a benchmark's own sources
# compiled as said above, the project's archives first on its link line.
function(veltrane_test_sources name)
  if(NOT VELTRANE_TEST_SOURCE_OPTIONS)
    return()
  endif()
  target_compile_options(${name} PRIVATE ${VELTRANE_TEST_SOURCE_OPTIONS})
  set(archives)
  veltrane_project_archives(archives ${ARGN})
  set(first)
  foreach(archive IN LISTS archives)
    get_target_property(type ${archive} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND first "$<TARGET_FILE:${archive}>")
    endif()
  endforeach()
  target_link_options(${name} PRIVATE ${first})
endfunction()

# veltrane_test(<name> FOLDER <dir> DEPS <targets>... [SHARDS <n>])
function(veltrane_test name)
  cmake_parse_arguments(ARG "" "FOLDER;SHARDS" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_FOLDER}/*.cpp" "${ARG_FOLDER}/*.h")
  file(GLOB compiled CONFIGURE_DEPENDS "${ARG_FOLDER}/*.cpp")
  if(NOT compiled)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    VELTRANE_CORPUS_DIR="${VELTRANE_CORPUS_DIR}"
    VELTRANE_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  # The layers the executable links, its own folder's and every one below it, so that the
  # common reset of tests/fresh_state.h resets exactly those: VELTRANE_TEST_LINKS_<LAYER>.
  set(layers foundation model text compare merge output merge_views merge_app)
  set(own "${ARG_FOLDER}")
  if(own STREQUAL "merge_views_ui")
    set(own merge_views)
  elseif(own MATCHES "^compare_app(/|_|$)")
    # The compare program is built on the layers up to the comparison.
    set(own compare)
  elseif(own MATCHES "^views(_ui)?$")
    # The shared views are built on the texts, beside the comparison.
    set(own text)
  endif()
  list(FIND layers "${own}" top)
  if(top GREATER_EQUAL 0)
    foreach(i RANGE ${top})
      list(GET layers ${i} layer)
      string(TOUPPER "${layer}" layer)
      target_compile_definitions(${name} PRIVATE VELTRANE_TEST_LINKS_${layer})
    endforeach()
  endif()
  if(NOT TARGET veltrane_pch_test)
    veltrane_pch_owner(veltrane_pch_test "${CMAKE_SOURCE_DIR}/tests/pch_test.h" GTest::gtest GTest::gmock)
    target_compile_options(veltrane_pch_test PRIVATE ${VELTRANE_TEST_SOURCE_OPTIONS})
  endif()
  target_precompile_headers(${name} REUSE_FROM veltrane_pch_test)
  veltrane_test_sources(${name} ${ARG_DEPS})
  # Compiled as unity sources like the libraries: a test source alone spends most of its time
  # on the same headers and templates as its neighbours. Names local to one test source must
  # therefore differ from those of the other sources of its folder. Helpers in anonymous
  # namespaces used as bases of fixtures are normal here, not a linkage mistake.
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  # Sixteen test sources to a batch, twice the libraries' eight: a test source is small beside
  # the test framework's and the project's templates that every batch instantiates again.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
  # Each executable runs its tests in one process per shard rather than one process per test:
  # a sanitizer build of these executables spends up to a second starting, and the corpus
  # fixtures a suite loads once serve all its tests. GoogleTest deals the tests out to the
  # shards in turn, so a shard is a sample of the whole; a large executable gets several, which
  # a machine with more cores runs side by side. A failing shard prints the failing tests; run
  # one alone with `--gtest_filter`. A shard that waits for a window nobody answers fails after
  # its time-out instead of holding the whole run.
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last_shard "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last_shard})
    if(ARG_SHARDS EQUAL 1)
      set(test_name ${name})
    else()
      math(EXPR shard_no "${shard} + 1")
      set(test_name "${name}.${shard_no}of${ARG_SHARDS}")
    endif()
    add_test(NAME ${test_name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${test_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}"
      TIMEOUT 1800)
  endforeach()
endfunction()
