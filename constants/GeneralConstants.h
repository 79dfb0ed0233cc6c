// Constants shared by every module: configuration keys, schema names, row states and colours, vocabularies.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/translation.h>

#include <vector>

// Configuration file
inline const wxString CONFIG_SECTION_APPLICATION = "[Application]";
inline const wxString CONFIG_KEY_DEBUG = "Debug";
inline const wxString CONFIG_KEY_DATABASE_PATH = "DatabasePath";
inline const wxString CONFIG_KEY_DATABASE_SERVER = "DatabaseServer";
inline const wxString CONFIG_FILE_NAME = "config.ini";
inline const wxString DEFAULT_DATABASE_FILE_NAME = "database1.db";

// The shop details printed on quote documents, kept in the database's Settings table under these keys; a missing key
// leaves its line out. config.ini's [Shop] section held them before and is read only to move them in once.
inline const wxString CONFIG_SECTION_SHOP = "[Shop]";
inline const wxString CONFIG_KEY_SHOP_NAME = "Name";
inline const wxString CONFIG_KEY_SHOP_ADDRESS = "Address";
inline const wxString CONFIG_KEY_SHOP_PHONE = "Phone";
inline const wxString CONFIG_KEY_SHOP_EMAIL = "Email";
inline const wxString CONFIG_KEY_SHOP_CURRENCY = "Currency";
inline const wxString CONFIG_KEY_SHOP_VALID_DAYS = "ValidDays";
inline const wxString CONFIG_KEY_SHOP_TAX_ID = "TaxId";
inline const wxString CONFIG_KEY_SHOP_VAT_RATE = "VatRate";
inline const wxString CONFIG_KEY_SHOP_PRICES_INCLUDE_VAT = "PricesIncludeVat";
// The logo's file content in base64, and the name of the file it came from.
inline const wxString CONFIG_KEY_SHOP_LOGO = "Logo";
inline const wxString CONFIG_KEY_SHOP_LOGO_FILE = "LogoFile";
inline const wxString CONFIG_KEY_SHOP_TERMS = "Terms";
inline const wxString CONFIG_KEY_SHOP_FOOTER = "Footer";

// Backups of the database file: another folder than "backups" beside it, and how many to keep.
inline const wxString CONFIG_SECTION_BACKUP = "[Backup]";
inline const wxString CONFIG_KEY_BACKUP_FOLDER = "Folder";
inline const wxString CONFIG_KEY_BACKUP_KEEP = "Keep";
inline constexpr size_t DEFAULT_BACKUP_KEEP = 14;

// Database schema
inline const wxString DATABASE_VERSION = "0.4";
inline const wxString TABLE_DATABASE = "Database";
inline const wxString COLUMN_DBID = "DBID";
inline const wxString COLUMN_VERSION = "Version";
// The highest key each table of a database file ever gave, so that a deleted highest key is never given again.
inline const wxString TABLE_ISSUED_KEYS = "IssuedKeys";
inline const wxString COLUMN_ISSUED_TABLE = "TableName";
inline const wxString COLUMN_ISSUED_HIGHEST = "Highest";
inline const wxString TABLE_QUOTES = "Quotes";
inline const wxString COLUMN_QID = "QID";
inline const wxString COLUMN_NAME = "Name";
inline const wxString COLUMN_CUSTOMER = "Customer";
inline const wxString COLUMN_MATERIAL = "Material";
inline const wxString COLUMN_SIZE = "Size";
inline const wxString COLUMN_PRICE = "Price";
inline const wxString COLUMN_STATUS = "Status";
inline const wxString COLUMN_DATETIME_GENERATED = "DateTimeGenerated";
inline const wxString COLUMN_DATETIME_UPDATED = "DateTimeUpdated";
// How many panels the quote's own line offers, and the sum of the quote's lines, written with every write of them.
inline const wxString COLUMN_QUANTITY = "Quantity";
inline const wxString COLUMN_TOTAL = "Total";
// A quantity is a whole number from 1 with at most this many digits.
inline constexpr size_t QUANTITY_MAX_DIGITS = 6;
inline const wxString INDEX_QUOTES_FIELDS = "QuotesFields";
// The overview's index covers each quote's Total; the name is new so that a database with the older index, which
// covered the Price, gets this one when it is opened, and loses the older one.
inline const wxString INDEX_QUOTES_OVERVIEW = "QuotesOverviewTotal";
inline const wxString INDEX_QUOTES_OVERVIEW_OF_PRICES = "QuotesOverview";
// A quote's further lines after its own (position 1): panels of the price list and free lines such as fitting.
inline const wxString TABLE_POSITIONS = "QuotePositions";
inline const wxString COLUMN_POSID = "PosID";
inline const wxString COLUMN_POSITION_QUOTE = COLUMN_QID;
inline const wxString COLUMN_POSITION = "Position";
inline const wxString COLUMN_DESCRIPTION = "Description";
inline const wxString INDEX_POSITIONS_QUOTE = "QuotePositionsQuote";
// The quote's own line is the first position; further positions are numbered from here.
inline constexpr int FIRST_FURTHER_POSITION = 2;
// The shop's price list: one price per material and size.
inline const wxString TABLE_PRICES = "Prices";
inline const wxString COLUMN_PID = "PID";
// The shop's customers, whose details quote documents show.
inline const wxString TABLE_CUSTOMERS = "Customers";
inline const wxString COLUMN_CID = "CID";
inline const wxString COLUMN_ADDRESS = "Address";
inline const wxString COLUMN_EMAIL = "Email";
inline const wxString COLUMN_PHONE = "Phone";
// The shop's settings that every PC shares: one row per key.
inline const wxString TABLE_SETTINGS = "Settings";
inline const wxString COLUMN_SETID = "SetID";
inline const wxString COLUMN_SETTING = "Setting";
inline const wxString COLUMN_SETTING_VALUE = "SettingValue";
inline const wxString SQL_LAST_INSERT_ROWID = "last_insert_rowid()";
inline const wxString SQL_CHANGED_ROWS = "changes()";

// Row status tags: the leading number selects the row colour below.
inline const wxString STATUS_NEW = "0-NEW-";
inline const wxString STATUS_IDLE = "1-IDLE-";
inline const wxString STATUS_MODIFIED = "2-MODIFIED-";
inline const wxString STATUS_OBSOLETE = "3-OBSOLETE-";
inline const wxString STATUS_ERROR = "4-ERROR-";
inline const wxString STATUS_SAVED = "5-SAVED-";
inline const wxString STATUS_TO_BE_SAVED = "6-TO-BE-SAVED-";
/// A row the page shows but does not own (a quote's own line among its positions): never edited, saved or deleted
/// there.
inline const wxString STATUS_READ_ONLY = "7-READ-ONLY-";
/// The message of a row whose stored quote another user changed since it was loaded.
inline const wxString MSG_CHANGED_MEANWHILE = wxTRANSLATE("The entry has changed meanwhile.");

inline const wxColour COLOUR_NEW = *wxCYAN;
inline const wxColour COLOUR_IDLE = *wxWHITE;
inline const wxColour COLOUR_MODIFIED = wxColour(220, 220, 255);
inline const wxColour COLOUR_OBSOLETE = wxColour(255, 225, 0);
inline const wxColour COLOUR_ERROR = wxColour(255, 220, 220);
inline const wxColour COLOUR_SAVED = wxColour(200, 225, 200);
inline const wxColour COLOUR_TO_BE_SAVED = wxColour(220, 255, 220);
inline const wxColour COLOUR_READ_ONLY = wxColour(235, 235, 235);
inline const wxColour COLOUR_DEFAULT = *wxLIGHT_GREY;
inline const wxColour COLOUR_GRID_SELECTION = wxColour(250, 250, 255);

// Longest text a field of a quote may hold, in characters; Save refuses longer fields.
inline constexpr size_t FIELD_MAX_LENGTH = 1000;

// Materials and sizes of the price list a new Prices table starts with, in this order.
inline const wxString MATERIAL_WOOD = "Wood";
inline const wxString MATERIAL_METAL = "Metal";
inline const std::vector<wxString> MATERIALS = {MATERIAL_WOOD, MATERIAL_METAL};
inline const wxString SIZE_S = "S";
inline const wxString SIZE_M = "M";
inline const wxString SIZE_L = "L";
inline const std::vector<wxString> SIZES = {SIZE_S, SIZE_M, SIZE_L};

/// One entry of the price list a new Prices table starts with.
struct StartingPrice
{
    wxString material;
    wxString size;
    wxString price;
};
inline const std::vector<StartingPrice> STARTING_PRICES = {
    {MATERIAL_WOOD, SIZE_S, "10"},  {MATERIAL_WOOD, SIZE_M, "30"},  {MATERIAL_WOOD, SIZE_L, "50"},
    {MATERIAL_METAL, SIZE_S, "20"}, {MATERIAL_METAL, SIZE_M, "40"}, {MATERIAL_METAL, SIZE_L, "70"},
};

// Search field values that put no condition on their column.
inline const wxString TEXT_EMPTY = "";
// Stored and searched as written; a search box shows it in the user's language.
inline const wxString SEARCH_ALL = wxTRANSLATE("-all-");
inline const std::vector<wxString> SEARCH_CHOICES = {TEXT_EMPTY, SEARCH_ALL};
