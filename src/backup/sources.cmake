list(APPEND SYTOMIR_CORE_SOURCES
    backup/Backups.h backup/Backups.cpp
    backup/SideDb.h backup/SideDb.cpp
    backup/Restore.h backup/Restore.cpp
    backup/BackgroundBackup.h backup/BackgroundBackup.cpp)
list(APPEND SYTOMIR_GUI_SOURCES
    backup/URestore.h backup/URestore.cpp backup/URestore.ui
    backup/BackupCommands.h backup/BackupCommands.cpp)
