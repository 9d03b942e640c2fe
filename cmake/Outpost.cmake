# Small helpers so each module folder's CMakeLists.txt stays a few lines long.

# outpost_module(<target> [DEPS <targets...>] [SOURCES <extra...>])
# Builds every .cpp of the calling folder (not recursing into sub-folders that own a
# CMakeLists.txt) into a static library whose include root is the repository root.
function(outpost_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${target} STATIC ${srcs} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_definitions(${target} PUBLIC OUTPOST_RESOURCE_DIR="${OUTPOST_RESOURCE_DIR}")
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# outpost_test(<name> SOURCES <files...> DEPS <targets...>)
# One GoogleTest executable, registered with ctest test by test.
function(outpost_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
