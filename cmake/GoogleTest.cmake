# GoogleTest from Debian's sources, built with whatever compiler this build
# uses (the host's, or mingw for the tests that run under Wine). Include it
# from every folder whose targets use GoogleTest.
set(OVRIN_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")

if(WIN32)
  # The win32 thread model of GCC 12 has no std::mutex, which GoogleTest's
  # Notification needs; ours, on a Win32 event, is force-included. Both
  # settings are per folder, so they are made on every include.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_compile_definitions(GTEST_HAS_NOTIFICATION_=1)
  # SHELL: splits its text as a shell would: the path is quoted for a
  # checkout whose path holds a blank.
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include \"${CMAKE_SOURCE_DIR}/cmake/GTestWin32Notification.h\">")
endif()

if(NOT TARGET gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${OVRIN_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
