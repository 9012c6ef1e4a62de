# Helpers shared by every folder's CMakeLists.

# A regular expression over "<folder>/<test>" (e.g. "^protocol/"): only the
# tests it matches are built by default and registered with CTest; the others
# stay buildable by name. Empty: every test.
set(TARVIK_TEST_FILTER "" CACHE STRING "Build and register only the tests matching this expression")

# Compiler options for the test executables alone, after the build's own (the
# sanitizer build compiles the tests without optimisation, in half the time;
# the libraries under test keep the build's flags).
set(TARVIK_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compiler options for the test executables")

# A library's sources compile as one translation unit (CMake's unity build):
# the headers they share are parsed once instead of once per file, which
# roughly quarters the library's compile time. File-local names must then be
# unique within the library (a clash is a redefinition error).
option(TARVIK_UNITY_BUILD "Compile each library's sources as one translation unit" ON)

# tarvik_add_library(<name> [REGISTRY] [NO_UNITY] [DEPS <libs...>] [PCH <headers...>]
#                    [UNITY_SKIP <files...>])
# One static library per source folder; every .cpp/.h of the folder (and its
# subfolders) belongs to it, so adding a file needs no CMake edit. The
# application links every library made this way; REGISTRY marks a library whose
# static registration objects must all be kept (linked as a whole archive).
# NO_UNITY compiles the library file by file; UNITY_SKIP names files (relative
# to the folder) compiled on their own beside the library's unity file.
function(tarvik_add_library name)
  cmake_parse_arguments(ARG "REGISTRY;NO_UNITY" "" "DEPS;PCH;UNITY_SKIP" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(TARVIK_SHARED_LIBRARIES)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
  if(TARVIK_UNITY_BUILD AND NOT ARG_NO_UNITY)
    # One batch for the whole library: a clash shows whatever the file order.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    foreach(file ${ARG_UNITY_SKIP})
      set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endif()
  if(ARG_REGISTRY)
    set_property(GLOBAL APPEND PROPERTY TARVIK_WHOLE_LIBRARIES ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY TARVIK_LIBRARIES ${name})
  endif()
endfunction()

# Links every library of the project into `target`, registries whole.
function(tarvik_link_all target)
  get_property(libs GLOBAL PROPERTY TARVIK_LIBRARIES)
  get_property(whole GLOBAL PROPERTY TARVIK_WHOLE_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${libs})
  tarvik_link_whole(${target} ${whole})
endfunction()

# Libraries that hold registries filled by static objects must keep every
# object file when linked, or the registrations are dropped.
# Built shared, such a library's registrations run when it is loaded: it only
# has to stay on the executable's list of needed libraries although nothing
# references it.
function(tarvik_link_whole target)
  if(TARVIK_SHARED_LIBRARIES)
    target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
    target_link_libraries(${target} PRIVATE ${ARGN})
    return()
  endif()
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# Runs moc on `input` into the test's generated folder as `name`; a .cpp
# output is compiled into the target, any other is included by the source.
function(tarvik_test_moc target input name)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc/${name})
  # Ninja makes an output's folder itself; the Makefile generator does not.
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  # The project's own include folders only: moc needs the interfaces a test
  # object declares (Q_INTERFACES), not Qt's headers, which it knows itself.
  # The test's own generated folder is left out: moc reads (maps) every file a
  # source includes that it finds, so a test source that includes
  # "moc_<header>.cpp" would be read by one moc while another moc is still
  # writing it, and the reader dies of a bus error in a parallel build.
  set(dirs "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/|/${target}_moc$>")
  add_custom_command(OUTPUT ${out} COMMAND Qt5::moc "$<$<BOOL:${dirs}>:-I$<JOIN:${dirs},;-I>>" ${input} -o ${out}
                     DEPENDS ${input} Qt5::moc VERBATIM COMMAND_EXPAND_LISTS)
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  if(name MATCHES "^moc_.*\\.cpp$")
    set_source_files_properties(${out} PROPERTIES HEADER_FILE_ONLY ON)
  endif()
endfunction()

# tarvik_test_moc_headers(<target> <headers...>)
# A test's Qt objects declared in a header of its folder that the test source
# does not include as "moc_<header>.cpp": moc'd and compiled into the test.
function(tarvik_test_moc_headers target)
  foreach(header ${ARGN})
    get_filename_component(base ${header} NAME_WE)
    tarvik_test_moc(${target} ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${base}_header_moc.cpp)
  endforeach()
endfunction()

# Qt's automatic moc costs a test executable a few CPU-seconds of its own (moc
# reads every header on the test's include path, the compiler's macros are
# collected, and an empty file is compiled); a test file's Qt objects need none
# of Qt's headers. moc runs directly on the test file for its "<test>.moc" and on each
# header the test includes as "moc_<header>.cpp" (looked for beside the test and
# in tests/support); a test that includes anything else moc makes keeps the
# automatic moc.
function(tarvik_add_test_moc target src)
  file(STRINGS ${src} lines REGEX "^#include \"[^\"]+\\.moc\"|^#include \"moc_[^\"]+\\.cpp\"")
  get_filename_component(base ${src} NAME_WE)
  set(inputs "")
  set(names "")
  foreach(line ${lines})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" name "${line}")
    if(name STREQUAL "${base}.moc")
      set(input ${src})
    elseif(name MATCHES "^moc_(.+)\\.cpp$")
      set(input "")
      foreach(dir ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/support)
        if(NOT input AND EXISTS ${dir}/${CMAKE_MATCH_1}.h)
          set(input ${dir}/${CMAKE_MATCH_1}.h)
        endif()
      endforeach()
      if(NOT input)
        return()
      endif()
    else()
      return()
    endif()
    list(APPEND inputs ${input})
    list(APPEND names ${name})
  endforeach()
  if(NOT names)
    return()
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  foreach(input name IN ZIP_LISTS inputs names)
    tarvik_test_moc(${target} ${input} ${name})
  endforeach()
endfunction()

# tarvik_add_tests(<folder> [NAMED_ONLY] LIBS <libs...> [WHOLE <libs...>])
# Each tests/<folder>/tst_*.cpp becomes one Qt Test executable and one CTest test.
# NAMED_ONLY links the named libraries alone, without the registries: for a
# lower floor whose tests need no registration, so that a build filtered to
# them builds none of the floors above.
function(tarvik_add_tests folder)
  cmake_parse_arguments(ARG "NAMED_ONLY" "" "LIBS;WHOLE" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src ${test_sources})
    get_filename_component(base ${src} NAME_WE)
    string(REPLACE "/" "_" prefix ${folder})
    set(target ${prefix}_${base})
    add_executable(${target} ${src})
    target_compile_options(${target} PRIVATE ${TARVIK_TEST_COMPILE_OPTIONS})
    tarvik_add_test_moc(${target} ${src})
    # Every registry library is linked whole, as in the application, so a test
    # sees the same registrations (the brokerage needs the decoders' registry).
    set(registries "")
    if(NOT ARG_NAMED_ONLY)
      get_property(registries GLOBAL PROPERTY TARVIK_WHOLE_LIBRARIES)
    endif()
    set(whole ${ARG_WHOLE} ${registries})
    list(REMOVE_DUPLICATES whole)
    # A registry library named under LIBS is linked whole like the others:
    # CMake refuses the same library both plainly and as a whole archive.
    set(plain ${ARG_LIBS})
    if(plain AND whole)
      list(REMOVE_ITEM plain ${whole})
    endif()
    target_link_libraries(${target} PRIVATE testsupport Qt5::Test ${plain})
    tarvik_link_whole(${target} ${whole})
    # The donor must have been built with the same Qt module macros.
    if(ARG_NAMED_ONLY)
      target_precompile_headers(${target} REUSE_FROM testpch_named_only)
    else()
      target_precompile_headers(${target} REUSE_FROM testpch)
    endif()
    if(TARVIK_TEST_FILTER AND NOT "${folder}/${base}" MATCHES "${TARVIK_TEST_FILTER}")
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
      continue()
    endif()
    add_test(NAME ${folder}/${base} COMMAND ${target})
    set_property(GLOBAL APPEND PROPERTY TARVIK_REGISTERED_TESTS ${target})
    set_tests_properties(${folder}/${base} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVIK_DATABASE=${CMAKE_BINARY_DIR}/bin/Database.xml"
      TIMEOUT 120)
  endforeach()
endfunction()
