// Identifiers of the main window's menu commands and maintenance buttons, in one place so that no two collide.
#pragma once

#include <wx/defs.h>

enum CommandId : int
{
    ID_QUIT = 1000,
    ID_HELP = 1001,
    ID_ABOUT = 1002,
    ID_SETUP = 1003,
    ID_DELETE = 1004,
    ID_EXPORT_QUOTES_PDF = 1005,
    ID_EXPORT_VIEW_CSV = 1006,
    ID_BACK_UP_NOW = 1007,
    ID_RESTORE_BACKUP = 1008,
    ID_DATABASE_INFORMATION = 1009,
    ID_UNDO = 1010,
    ID_REDO = 1011,
    ID_REVERT_ROW = 1012,
    ID_EMAIL_QUOTE = 1013,
    ID_SHOP_DETAILS = 1014,
    ID_RESOLVE_CONFLICT = wxID_HIGHEST + 100,
    ID_MARK_SENT = wxID_HIGHEST + 110,
    ID_MARK_ACCEPTED = wxID_HIGHEST + 111,
    ID_MARK_DECLINED = wxID_HIGHEST + 112,
    ID_QUOTES_OVERVIEW = wxID_HIGHEST + 113,
    ID_COMBINE_QUOTES = wxID_HIGHEST + 114,
    ID_DUPLICATE_QUOTE = wxID_HIGHEST + 115,
};
