# Small helpers so each module folder's CMakeLists.txt stays a few lines long.

# Shared precompiled headers (cmake/pch/): one for the libraries, one for the test executables,
# each built once per tree by a target of its own and reused by every library or test. The donors
# carry no definitions of their own, so each user's extra -D flags leave the headers valid.
# -DOUTPOST_PCH=OFF (top CMakeLists.txt) builds without them.

function(outpost_pch_donors)
  if(NOT OUTPOST_PCH OR TARGET outpost_pch_lib)
    return()
  endif()
  add_library(outpost_pch_lib OBJECT "${CMAKE_SOURCE_DIR}/cmake/pch/Donor.cpp")
  target_precompile_headers(outpost_pch_lib PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${CMAKE_SOURCE_DIR}/cmake/pch/Common.h>")
  add_library(outpost_pch_test OBJECT "${CMAKE_SOURCE_DIR}/cmake/pch/Donor.cpp")
  target_link_libraries(outpost_pch_test PRIVATE GTest::gtest GTest::gmock)
  target_compile_options(outpost_pch_test PRIVATE ${OUTPOST_TEST_COMPILE_OPTIONS})
  target_precompile_headers(outpost_pch_test PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${CMAKE_SOURCE_DIR}/cmake/pch/Tests.h>")
endfunction()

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
  if(OUTPOST_PCH)
    # Decided once the folder is read: what the module links is only known then.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL outpost_use_pch ${target} outpost_pch_lib)")
  endif()
endfunction()

# outpost_use_pch(<target> <donor>)
# Reuses the donor's precompiled header unless the target links an outside library whose
# pkg-config flags define macros (SDL's _DEFAULT_SOURCE, _XOPEN_SOURCE): those change the system
# headers, and the compiler refuses a precompiled header made without them. (GoogleTest's
# -DGTEST_HAS_PTHREAD=1 is on the test donor too.)
function(outpost_use_pch target donor)
  get_target_property(libs ${target} LINK_LIBRARIES)
  if(libs)
    foreach(lib IN LISTS libs)
      if(TARGET ${lib} AND NOT lib MATCHES "^GTest::")
        get_target_property(imported ${lib} IMPORTED)
        if(imported)
          get_target_property(opts ${lib} INTERFACE_COMPILE_OPTIONS)
          if(opts AND opts MATCHES "(^|;)-D")
            return()
          endif()
        endif()
      endif()
    endforeach()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# outpost_test(<name> SOURCES <files...> DEPS <targets...>)
# One GoogleTest executable, registered with ctest test by test.
function(outpost_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${OUTPOST_TEST_COMPILE_OPTIONS})
  if(OUTPOST_PCH)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL outpost_use_pch ${name} outpost_pch_test)")
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
