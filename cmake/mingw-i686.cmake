# Cross-compiling for 32-bit Windows with mingw-w64 (win32 thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(OVRIN_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${OVRIN_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${OVRIN_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${OVRIN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${OVRIN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# One .exe that needs only system DLLs: no libgcc, libstdc++ or winpthread DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
