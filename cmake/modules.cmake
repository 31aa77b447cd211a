# One static library per source folder; sources are picked up from the folder so that
# adding a topic never means editing a list.
set(VELTRANE_CORPUS_DIR "${CMAKE_SOURCE_DIR}/../shared/corpus" CACHE PATH "Real Magic xpa sources used by tests and benchmarks")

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
  target_precompile_headers(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src/pch_core.h")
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
  # Building the program builds its windows.
  add_dependencies(${name} ${module})
  install(TARGETS ${name} RUNTIME DESTINATION bin)
  install(TARGETS ${module} LIBRARY DESTINATION bin)
endfunction()

# veltrane_test(<name> FOLDER <dir> DEPS <targets>...)
function(veltrane_test name)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPS" ${ARGN})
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
  target_precompile_headers(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/pch_test.h")
  # Compiled as unity sources like the libraries: a test source alone spends most of its time
  # on the same headers and templates as its neighbours. Names local to one test source must
  # therefore differ from those of the other sources of its folder. Helpers in anonymous
  # namespaces used as bases of fixtures are normal here, not a linkage mistake.
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  # A test that waits for a window nobody answers fails after ten minutes instead of holding
  # the whole run.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
