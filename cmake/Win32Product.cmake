# Settings for the programs we ship: they must load on Windows 95 and NT 4,
# so headers offer nothing newer and the PE headers ask for version 4.0.
set(OVRIN_WIN32_DEFINES WINVER=0x0400 _WIN32_WINNT=0x0400 _WIN32_WINDOWS=0x0400 _WIN32_IE=0x0400)
set(OVRIN_WIN32_LINK_FLAGS
    -Wl,--major-os-version,4 -Wl,--minor-os-version,0
    -Wl,--major-subsystem-version,4 -Wl,--minor-subsystem-version,0)

# Applies the shipping settings to a target; `kind` is "windows" or "console".
function(ovrin_win32_product target kind)
  target_compile_definitions(${target} PRIVATE ${OVRIN_WIN32_DEFINES})
  target_link_options(${target} PRIVATE ${OVRIN_WIN32_LINK_FLAGS} -Wl,--subsystem,${kind}:4.0)
  if(kind STREQUAL "windows")
    target_link_options(${target} PRIVATE -mwindows)
  endif()
endfunction()
