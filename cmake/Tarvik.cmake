# Helpers shared by every folder's CMakeLists.

# A regular expression over "<folder>/<test>" (e.g. "^protocol/"): only the
# tests it matches are built by default and registered with CTest; the others
# stay buildable by name. Empty: every test.
set(TARVIK_TEST_FILTER "" CACHE STRING "Build and register only the tests matching this expression")

# tarvik_add_library(<name> [REGISTRY] [DEPS <libs...>] [PCH <headers...>])
# One static library per source folder; every .cpp/.h of the folder (and its
# subfolders) belongs to it, so adding a file needs no CMake edit. The
# application links every library made this way; REGISTRY marks a library whose
# static registration objects must all be kept (linked as a whole archive).
function(tarvik_add_library name)
  cmake_parse_arguments(ARG "REGISTRY" "" "DEPS;PCH" ${ARGN})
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

# tarvik_add_tests(<folder> LIBS <libs...> [WHOLE <libs...>])
# Each tests/<folder>/tst_*.cpp becomes one Qt Test executable and one CTest test.
function(tarvik_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS;WHOLE" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src ${test_sources})
    get_filename_component(base ${src} NAME_WE)
    string(REPLACE "/" "_" prefix ${folder})
    set(target ${prefix}_${base})
    add_executable(${target} ${src})
    # Every registry library is linked whole, as in the application, so a test
    # sees the same registrations (the brokerage needs the decoders' registry).
    get_property(registries GLOBAL PROPERTY TARVIK_WHOLE_LIBRARIES)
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
    if(TARVIK_TEST_FILTER AND NOT "${folder}/${base}" MATCHES "${TARVIK_TEST_FILTER}")
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
      continue()
    endif()
    add_test(NAME ${folder}/${base} COMMAND ${target})
    set_tests_properties(${folder}/${base} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVIK_DATABASE=${CMAKE_BINARY_DIR}/bin/Database.xml"
      TIMEOUT 120)
  endforeach()
endfunction()
