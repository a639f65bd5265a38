# Where the system is met (files, the program's folder, the display), one
# source file per platform: NAME_posix.cpp or NAME_windows.cpp, by
# BLUEX_PLATFORM.
if(WIN32)
  set(BLUEX_PLATFORM windows)
else()
  set(BLUEX_PLATFORM posix)
endif()
