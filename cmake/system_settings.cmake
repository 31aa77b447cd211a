# The machine-wide settings key that the programs' installation test looks for. On Linux it is
# the INI file "Corbisant 4.ini" in the system config folder that Qt reads (the first folder of
# XDG_CONFIG_DIRS, /etc/xdg by default). Installed on its own with
#   cmake --install <build dir> --component system_settings
set(VELTRANE_SYSTEM_SETTINGS_DIR "/etc/xdg" CACHE PATH
    "Folder of the machine-wide settings file (the system scope of QSettings)")

if(NOT WIN32)
  install(FILES "${CMAKE_SOURCE_DIR}/cmake/system_settings.ini"
          DESTINATION "${VELTRANE_SYSTEM_SETTINGS_DIR}"
          RENAME "Corbisant 4.ini"
          COMPONENT system_settings)
endif()
