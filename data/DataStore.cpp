// Configuration, choice lists, statement execution and statement building of the data store.
#include "data/DataStore.h"

#include "constants/GeneralConstants.h"
#include "data/ConfigFileParser.h"
#include "data/DatabaseSchema.h"
#include "data/IssuedKeys.h"
#include "data/MessagePresenter.h"
#include "data/PostgresEngine.h"
#include "data/RowSink.h"
#include "data/ServerSetting.h"
#include "data/SettingsTable.h"
#include "data/SqlError.h"
#include "data/SqlText.h"
#include "data/SqliteEngine.h"
#include "data/TextUtil.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

namespace
{
// Reads the configuration file, picks the SQLite or PostgreSQL engine from it, and passes
// statements to that engine. Execute and its reporting variants run through ExecuteInto, while
// ExecuteWithParameters calls the engine itself; both turn statements away while databasePathError
// is set. The Refresh methods fill cached copies of the shop settings, price list and customer
// names, which stay as they are until the next refresh. BuildSelect and the BuildWhere pair turn
// search criteria into SQL text for these calls.
const wxString TIMESTAMP_FORMAT = "%Y/%m/%d %H:%M:%S";
// Stands in for a database null, so a row has an entry for each of its columns even when there is
// no value.
const wxString NULL_TEXT = "NULL";

// Collects rows into a QueryResult, one map of column name to value per row.
class QueryResultSink : public RowSink
{
public:
    // Keeps a reference, so the target must outlive the sink.
    explicit QueryResultSink(QueryResult& target) : rows(target) {}

    void AddRow(int count, char** values, char** names) override
    {
        QueryRow row;
        // Rows are keyed by column name: when a join returns two columns of the same name, the
        // later value replaces the earlier one.
        for (int i = 0; i < count; ++i)
            row[FromUtf8Lenient(names[i])] = values[i] ? FromUtf8Lenient(values[i]) : NULL_TEXT;
        rows.push_back(std::move(row));
    }

private:
    QueryResult& rows;
};

void ShowConfigMessage(const wxString& message, const wxString& caption)
{
    PresentMessage(MessageKind::Warning, message, caption);
}
} // namespace

// The order matters: the path comes from the loaded configuration, the rejection message quotes
// that path, and the engine is created last because it needs both the server setting and the path.
DataStore::DataStore() : configFileName(CONFIG_FILE_NAME)
{
    LoadConfiguration();
    databasePath = DatabasePathFor(GetConfigValue(CONFIG_SECTION_APPLICATION, CONFIG_KEY_DATABASE_PATH));
    RejectUndecodedDatabasePath();
    debug = LeadingInteger(GetConfigValue(CONFIG_SECTION_APPLICATION, CONFIG_KEY_DEBUG)) != 0;

    engine = CreateConfiguredEngine();
}

// A blank server setting means the SQLite file at databasePath. Otherwise the server is used,
// after one warning for each secret that ServerSetting dropped from the text.
std::unique_ptr<DatabaseEngine> DataStore::CreateConfiguredEngine() const
{
    const wxString server = ConfiguredServer();
    if (server.empty())
        return std::make_unique<SqliteEngine>(databasePath);
    const ServerSetting setting(server);
    for (const auto& keyword : setting.DroppedSecrets())
        ShowConfigMessage(ServerSetting::SecretAdvice(keyword), _("Warning"));
    return std::make_unique<PostgresEngine>(setting);
}

// Opens the given file without reading the configuration file, so configured values start out
// empty and no path is refused.
DataStore::DataStore(const wxString& path) : DataStore(std::make_unique<SqliteEngine>(path))
{
    databasePath = path;
}

// Takes ownership of the engine. No configuration is loaded and databasePath stays empty.
DataStore::DataStore(std::unique_ptr<DatabaseEngine> databaseEngine)
    : configFileName(CONFIG_FILE_NAME), engine(std::move(databaseEngine))
{
}

// Defined here, where the engine headers are included, because deleting through a unique_ptr needs
// the complete engine type.
DataStore::~DataStore() = default;

// An engine that names no file counts as ready, since there is nothing on disk to check for.
bool DataStore::DatabaseReady() const
{
    // Opening must neither create a database file that is not there yet nor touch one whose path was refused.
    const wxString file = engine->DatabaseFile();
    return databasePathError.empty() && (file.empty() || wxFileName::FileExists(file));
}

void DataStore::CompleteSchema()
{
    if (!DatabaseReady())
        return;
    // Tables come before the index, because an index can only be made on a table that exists.
    DatabaseSchema::AddMissingTables(*this);
    DatabaseSchema::AddMissingIndex(*this);
    IssuedKeys::StartFromStoredKeys(*this);
}

// A configured path is returned unchanged, even a relative one. Without one, the program's own
// file name is swapped for the default name, so /opt/app/program leads to a database in /opt/app.
wxString DataStore::DatabasePathFor(const wxString& configuredPath)
{
    if (!configuredPath.empty())
        return configuredPath;
    wxFileName defaultPath(wxStandardPaths::Get().GetExecutablePath());
    defaultPath.SetFullName(DEFAULT_DATABASE_FILE_NAME);
    defaultPath.MakeAbsolute();
    return defaultPath.GetFullPath();
}

// Empty while the configured path is refused, so callers are not handed the mangled name.
wxString DataStore::DatabaseFile() const
{
    return databasePathError.empty() ? engine->FilePath() : wxString();
}

void DataStore::LoadConfiguration()
{
    if (!wxFileName::FileExists(configFileName))
    {
        ShowConfigMessage(
            wxString::Format(_("Configuration file `%s` not found. Using default parameters."), configFileName),
            _("Error"));
        return;
    }
    ConfigReadResult result;
    if (!ConfigFileParser::ReadFile(configFileName, result))
        return;
    configuration = std::move(result.configuration);
    // The database holds the shop details now; the section is kept apart so that nothing reads it as settings.
    const auto shop = configuration.find(CONFIG_SECTION_SHOP);
    if (shop != configuration.end())
    {
        // Copied before the erase, which destroys the entry that shop points to.
        configuredShop = shop->second;
        configuration.erase(shop);
    }
    for (const auto& warning : result.warnings)
        ShowConfigMessage(warning.text, warning.caption);
    // A damaged or huge file would otherwise bury the window under one box per line.
    if (result.moreWarnings > 0)
        ShowConfigMessage(wxString::Format(_("%s more invalid lines in %s were ignored."),
                                           FormatCount(result.moreWarnings), configFileName),
                          _("Warning"));
    // Zero when the line decoded cleanly. It is only noted here, because
    // RejectUndecodedDatabasePath needs databasePath, which the constructor sets after this method
    // returns.
    databasePathLine = result.UndecodedLine(CONFIG_SECTION_APPLICATION, CONFIG_KEY_DATABASE_PATH);

    // Asks the configuration directly, since the debug member is not set until loading is over.
    if (LeadingInteger(GetConfigValue(CONFIG_SECTION_APPLICATION, CONFIG_KEY_DEBUG)) != 0)
        ShowConfigurationSummary();
}

// Trims a copy, so a setting of nothing but spaces counts as no server, and the stored value keeps
// its form.
wxString DataStore::ConfiguredServer() const
{
    wxString server = GetConfigValue(CONFIG_SECTION_APPLICATION, CONFIG_KEY_DATABASE_SERVER);
    return server.Trim(true).Trim(false);
}

// Setting databasePathError is what blocks the database: DatabaseReady, DatabaseFile, ExecuteInto
// and ExecuteWithParameters each test it. It must run after databasePath is set, because the
// message quotes it.
void DataStore::RejectUndecodedDatabasePath()
{
    // With a server configured the path is not used at all.
    if (databasePathLine == 0 || !ConfiguredServer().empty())
        return;
    // The decoded text names some other file; opening it would create a file of a mangled name.
    databasePathError =
        wxString::Format(_("The database path is invalid: %s on line %s of %s is not valid UTF-8 "
                           "(\"%s\"). No database file is used until the setting is fixed."),
                         CONFIG_KEY_DATABASE_PATH, FormatCount(databasePathLine), configFileName, databasePath);
    ShowConfigMessage(databasePathError, _("Warning"));
}

void DataStore::ShowConfigurationSummary() const
{
    wxString summary = _("ALHAMDOLILLAAH successfully loaded configuration:") + "\n\n";
    // With a server the path is not used, so the server setting stands in its place.
    const bool serverSet = !ConfiguredServer().empty();
    // The maps put sections and keys in sorted order, not file order. The shop section is missing
    // here because LoadConfiguration has already taken it out.
    for (const auto& [sectionName, entries] : configuration)
    {
        summary += sectionName + "\n";
        for (const auto& [key, value] : entries)
        {
            if (serverSet && sectionName == CONFIG_SECTION_APPLICATION && key == CONFIG_KEY_DATABASE_PATH)
                continue;
            // A secret in the server setting is never shown.
            const wxString shown = key == CONFIG_KEY_DATABASE_SERVER ? ServerSetting(value).Display() : value;
            summary += "      " + key + " : " + shown + "\n";
        }
        summary += "\n";
    }
    PresentMessage(MessageKind::Information, summary, wxString());
}

// A missing section, a missing key and an empty value all give an empty text. The lookup uses find
// because operator[] would insert what it does not find.
wxString DataStore::GetConfigValue(const wxString& section, const wxString& key) const
{
    const auto sectionIt = configuration.find(section);
    if (sectionIt == configuration.end())
        return wxString();
    const auto valueIt = sectionIt->second.find(key);
    return valueIt == sectionIt->second.end() ? wxString() : valueIt->second;
}

// Changes the values in memory only; the file is not written, and the engine chosen in the
// constructor stays in use. An empty value removes the key, which GetConfigValue then reports as
// empty.
void DataStore::SetConfigValue(const wxString& section, const wxString& key, const wxString& value)
{
    if (!value.empty())
    {
        configuration[section][key] = value;
        return;
    }
    const auto sectionIt = configuration.find(section);
    if (sectionIt != configuration.end())
        sectionIt->second.erase(key);
}

// Answers from the copy made by the last successful RefreshShopSettings, without a query.
wxString DataStore::ShopSetting(const wxString& key) const
{
    return SettingsTable::ValueOf(shopSettings, key);
}

bool DataStore::RefreshShopSettings(wxString& error)
{
    // Read into a local first, so a failure leaves the previous settings in place.
    SettingsTable::Values read;
    if (!DatabaseReady() || !SettingsTable::Read(*this, read, error))
        return false;
    shopSettings = std::move(read);
    return true;
}

// Rebuilds the list from scratch and numbers the names from 1 in the order given, so the third
// name gets the id 3.
void DataStore::BuildChoiceList(ChoiceList& list, const std::vector<wxString>& names)
{
    list.entries.clear();
    list.names.clear();
    int counter = 1;
    for (const auto& name : names)
        AddChoice(list, name, FormatInt(counter++), {});
}

bool DataStore::RefreshPriceList(wxString& error)
{
    QueryResult rows;
    const bool read =
        DatabaseReady() && Execute("SELECT * FROM " + TABLE_PRICES + " ORDER BY " + COLUMN_PID, rows, error);
    // A failed read empties the price list, and the two choice lists built from it, instead of
    // keeping old prices. When DatabaseReady is false no statement runs and error is left as it
    // was.
    priceList = read ? PriceList(rows) : PriceList();
    BuildChoiceList(materials, priceList.Materials());
    BuildChoiceList(sizes, priceList.Sizes());
    return read;
}

bool DataStore::RefreshCustomerNames(wxString& error)
{
    QueryResult rows;
    // Cleared before the query, so a failure leaves no names. Customers who share a name each keep
    // their entry, in the order of their ids.
    customerNames.clear();
    if (!DatabaseReady() ||
        !Execute("SELECT " + COLUMN_NAME + " FROM " + TABLE_CUSTOMERS + " ORDER BY " + COLUMN_CID, rows, error))
        return false;
    for (const auto& row : rows)
        customerNames.push_back(ValueOr(row, COLUMN_NAME));
    return true;
}

// When several customers share the name, the one with the lowest id is taken. False covers both no
// match and a failed statement, and customer is then left untouched.
bool DataStore::FindCustomer(const wxString& name, QueryRow& customer)
{
    QueryResult rows;
    wxString error;
    const wxString statement = "SELECT * FROM " + TABLE_CUSTOMERS + " WHERE " + COLUMN_NAME + " = " + SqlLiteral(name) +
                               " ORDER BY " + COLUMN_CID;
    if (!Execute(statement, rows, error) || rows.empty())
        return false;
    customer = rows.front();
    return true;
}

// Adds to both lists together, so that the name at a grid editor's index belongs to the entry at
// the same index.
void DataStore::AddChoice(ChoiceList& list, const wxString& name, const wxString& id,
                          const std::map<wxString, wxString>& attributes)
{
    list.names.push_back(name);
    list.entries.push_back(ChoiceEntry{id, name, attributes});
}

bool DataStore::Execute(const wxString& statement, QueryResult& rows, wxString& error)
{
    // Cleared here because the sink only appends; a reused result would otherwise keep rows of an
    // earlier statement.
    rows.clear();
    QueryResultSink sink(rows);
    return ExecuteInto(statement, sink, error);
}

// A refused path is answered with the stored reason before the engine is reached, so the engine
// cannot open or create the file.
bool DataStore::ExecuteInto(const wxString& statement, RowSink& sink, wxString& error)
{
    if (!databasePathError.empty())
    {
        error = databasePathError;
        return false;
    }
    return engine->Run(statement, sink, error);
}

// Repeats the test for a refused path because it does not pass through ExecuteInto. The parameters
// must stand in the order of their numbers: the first belongs to $1, the second to $2.
bool DataStore::ExecuteWithParameters(const wxString& statement, const std::vector<wxString>& parameters,
                                      QueryResult& rows, wxString& error)
{
    rows.clear();
    if (!databasePathError.empty())
    {
        error = databasePathError;
        return false;
    }
    QueryResultSink sink(rows);
    return engine->RunWithParameters(statement, parameters, sink, error);
}

// Shows a failure together with its statement and still returns false, so the caller can stop
// without a message of its own.
bool DataStore::ExecuteOrReport(const wxString& statement, QueryResult& rows)
{
    wxString error;
    if (Execute(statement, rows, error))
        return true;
    ShowSqlError(error, statement);
    return false;
}

bool DataStore::ExecuteIntoOrReport(const wxString& statement, RowSink& sink)
{
    wxString error;
    if (ExecuteInto(statement, sink, error))
        return true;
    ShowSqlError(error, statement);
    return false;
}

// The text serves two ends: the error on failure, the described rows on success. A row with cid 3
// and name Ali adds "cid : 3;   name : Ali;   " and a line break, with columns sorted by name
// rather than in SELECT order.
bool DataStore::ExecuteAndDescribe(const wxString& statement, QueryResult& rows, wxString& text)
{
    if (!Execute(statement, rows, text))
        return false;
    for (const auto& row : rows)
    {
        for (const auto& [name, value] : row)
            text += name + " : " + value + ";   ";
        text += "\n";
    }
    return true;
}

// The table and the order go in as SQL text, unquoted. With no conditions and a blank order, the
// WHERE and ORDER BY parts drop out and only the head remains.
wxString DataStore::BuildSelect(const wxString& table, const wxString& orderBy, const SearchCriteria& conditions) const
{
    wxString order = orderBy;
    order.Trim(true).Trim(false);
    wxString condition;
    BuildWhere(condition, conditions);
    const wxString head =
        table == TABLE_QUOTES ? "SELECT " + table + ".* " + " FROM " + table : "SELECT * FROM " + table;
    return head + PrefixIfNotEmpty(" WHERE ", condition) + PrefixIfNotEmpty(" ORDER BY ", order);
}

void DataStore::BuildWhere(wxString& condition, const SearchCriteria& conditions) const
{
    // Values marked as quoted become SQL literals; the others, such as plain numbers, go in as
    // they stand.
    AppendConditions(condition, conditions,
                     [](const wxString& value, bool quoted) { return quoted ? SqlLiteral(value) : value; });
}

void DataStore::BuildWhereWithParameters(wxString& condition, const SearchCriteria& conditions,
                                         std::vector<wxString>& parameters) const
{
    AppendConditions(condition, conditions,
                     [&parameters](const wxString& value, bool)
                     {
                         // Pushed first, so that the new size is the placeholder's number: with
                         // two parameters already in the vector, the next value becomes $3.
                         // Quoting is ignored because the value travels outside the statement.
                         parameters.push_back(value);
                         return wxString::Format("$%zu", parameters.size());
                     });
}

// Both builders share this walk and differ only in valueText. An exact, unquoted 5 for cid gives
// "cid = 5"; an inexact Ali is wrapped as %Ali% first, so the wildcards end up inside the literal
// or parameter, and the engine words the match.
void DataStore::AppendConditions(wxString& condition, const SearchCriteria& conditions,
                                 const std::function<wxString(const wxString&, bool)>& valueText) const
{
    for (const auto& [column, criterion] : conditions)
    {
        // The Status box's condition is whole already; a value would be a parameter it does not use.
        wxString term = criterion.condition;
        if (term.empty())
        {
            const wxString value =
                valueText(criterion.exact ? criterion.value : "%" + criterion.value + "%", criterion.quoted);
            term = criterion.exact ? column + " = " + value : engine->MatchCondition(column, value);
        }
        // Tests the whole text, not the loop's position, so a condition the caller passed in is
        // joined with AND as well.
        if (!condition.empty())
            condition += " AND ";
        condition += term;
    }
}

// Keeps a bare WHERE or ORDER BY out of the statement when nothing would follow it.
wxString DataStore::PrefixIfNotEmpty(const wxString& prefix, const wxString& text)
{
    return text.empty() ? wxString() : prefix + text;
}

wxString DataStore::CurrentTimestamp()
{
    return FormatTimestamp(wxDateTime::Now());
}

// Fixed widths from year down to second, as in 2024/03/05 14:07:09, make the texts sort in time
// order.
wxString DataStore::FormatTimestamp(const wxDateTime& moment)
{
    return moment.Format(TIMESTAMP_FORMAT);
}
