// Resource and control ids, shared by the resource scripts and the code.
#pragma once

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_CLEANTOOL_DIALOG 102
#define IDD_PROGRESS 103

// Icon.
#define IDR_MAINFRAME 128

// Controls.
#define IDC_MANUAL_FIND 1021
#define IDC_CLEAN 1022
#define IDC_PATH_TEXT 1023
#define IDC_VERSION_TEXT 1036
#define IDC_PROGRESS 1048
#define IDC_PRODUCT_LIST 1052
#define IDC_CLEAN_ALL 1057

// Strings.
#define IDS_ABOUTBOX 101
#define IDS_BROWSE_TITLE 102
#define IDS_SCRIPT_MISSING 103
// The script is there but cannot be read.
#define IDS_SCRIPT_UNREADABLE 104
#define IDS_NO_INSTALL_FOLDER 105
#define IDS_CLEANUP_DONE 107
#define IDS_VERSION_LINE 108
#define IDS_INVALID_PATH 109
#define IDS_FILE_NOT_DELETED 110
#define IDS_CLOSE_PROGRAMS 111
#define IDS_CONFIRM_REMOVAL 112
#define IDS_RUN_NOT_STARTED 113
// Another start of the tool holds the machine's run.
#define IDS_ALREADY_RUNNING 117
// The run's name is held by something the tool cannot tell from a run.
#define IDS_RUN_NOT_GUARDED 118
// The install folder given does not exist, while the registry names the
// products' folder: the given one, then the registry's, follow.
#define IDS_INSTALL_FOLDER_MISSED 119
// /product names what the script does not offer: the names given, then
// those it offers, one a line.
#define IDS_UNKNOWN_PRODUCT 150
// The switches and the exit codes (/? and an invalid command line).
#define IDS_USAGE 115
// The head of the message for a log that cannot be written; the path follows.
#define IDS_LOG_NOT_OPENED 116
// Why the log file was refused, after its path in that message.
#define IDS_LOG_NOT_PLAIN_PATH 130
#define IDS_LOG_LINK_ON_THE_WAY 131
#define IDS_LOG_IS_FOLDER 132
#define IDS_LOG_HARD_LINK 133
#define IDS_LOG_IS_SCRIPT 134
#define IDS_LOG_NOT_OPENED_ERROR 135
#define IDS_LOG_IS_SYSTEM_FILE 136
#define IDS_LOG_NO_ANSI_NAME 137
// The head of the message for an undo file that cannot be written (the
// path and the reason follow, the log's reasons or these).
#define IDS_UNDO_NOT_OPENED 160
#define IDS_UNDO_IS_LOG 161
#define IDS_UNDO_NOT_REGISTRY_FILE 162
// The last message of a run that left something it could not schedule.
#define IDS_RUN_INCOMPLETE 120
#define IDS_RUN_INCOMPLETE_ITEMS 121
#define IDS_RUN_INCOMPLETE_MORE 122
#define IDS_RUN_INCOMPLETE_NO_FOLDER 123
#define IDS_RUN_INCOMPLETE_ADVICE 124
#define IDS_RUN_INCOMPLETE_HELD_BACK 125
// Why a run holds up a log-off or shutdown, where the system shows it.
#define IDS_SESSION_END_BLOCKED 140

// System-menu command that opens the About box (low four bits ignored).
#define IDM_ABOUTBOX 0x0010
