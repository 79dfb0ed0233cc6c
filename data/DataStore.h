// The program's settings holder and its only gateway to the database: a file, or a server that several PCs share.
#pragma once

#include "data/ChoiceList.h"
#include "data/ConfigFileParser.h"
#include "data/DatabaseEngine.h"
#include "data/PriceList.h"
#include "data/QueryResult.h"
#include "data/SearchCriterion.h"

#include <wx/datetime.h>
#include <wx/object.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class RowSink;

class DataStore : public wxObject
{
public:
    /// Reads config.ini from the working directory (showing its messages) and builds the choice lists.
    DataStore();
    /// A store on the given database file that reads no configuration, for tools without windows.
    explicit DataStore(const wxString& path);
    /// A store on the given engine that reads no configuration, for tools without windows.
    explicit DataStore(std::unique_ptr<DatabaseEngine> databaseEngine);
    ~DataStore() override;

    /// Reads the configuration file into `configuration`.
    void LoadConfiguration();
    /// The value under section and key, or empty text when either is missing.
    wxString GetConfigValue(const wxString& section, const wxString& key) const;
    /// Sets a value as if the configuration file held it, for settings changed while the program runs; empty text
    /// removes the key. The file itself is not touched.
    void SetConfigValue(const wxString& section, const wxString& key, const wxString& value);
    /// The entries of config.ini's [Shop] section, where the shop details were kept before the database held them;
    /// only moving them into the database reads them.
    const std::map<wxString, wxString>& ConfiguredShopSection() const { return configuredShop; }
    /// The shop's setting under key as the database held it when last read (RefreshShopSettings); empty text when
    /// none is set.
    wxString ShopSetting(const wxString& key) const;
    /// Reads the shop's settings from the database again; when that fails they stay as they were, and false.
    bool RefreshShopSettings(wxString& error);
    /// Puts the settings just written in place of those last read, as a read would find them.
    void KeepShopSettings(const std::map<wxString, wxString>& settings) { shopSettings = settings; }
    /// The configuration file's name, looked for in the working directory.
    const wxString& ConfigFileName() const { return configFileName; }
    bool IsDebug() const { return debug; }
    /// The database file the program opens: the configured path when one is set (a relative one taken from the
    /// working directory), else the default file beside the running executable.
    static wxString DatabasePathFor(const wxString& configuredPath);
    const wxString& GetDatabasePath() const { return databasePath; }
    /// The database file every statement runs on; empty on a server or when the configured path is unusable.
    wxString DatabaseFile() const;
    /// The engine behind Execute, for the pieces of SQL in which engines differ.
    const DatabaseEngine& Engine() const { return *engine; }
    /// Brings an existing database up to the current schema (the Prices and Customers tables, the field index) and
    /// starts the record of the highest keys given from the stored keys; creates no database file and leaves the
    /// quotes as they are.
    void CompleteSchema();
    /// The server as "host/dbname" when the store works on one, else empty text.
    wxString ServerLocation() { return engine->ServerLocation(); }

    ChoiceList& GetMaterials() { return materials; }
    ChoiceList& GetSizes() { return sizes; }
    void BuildChoiceList(ChoiceList& list, const std::vector<wxString>& names);
    /// Reads the price list from the Prices table into the material and size lists and the price rule; the lists
    /// are left empty when the table cannot be read or the database file does not exist yet. False then.
    bool RefreshPriceList(wxString& error);
    /// The price of a material and size in the price list last read; empty when it has none.
    wxString PriceFor(const wxString& material, const wxString& size) const
    {
        return priceList.PriceFor(material, size);
    }
    /// Reads the names of the Customers table, in key order; empty when it cannot be read.
    bool RefreshCustomerNames(wxString& error);
    /// The customer names last read.
    const std::vector<wxString>& CustomerNames() const { return customerNames; }
    /// Reads the customer stored under exactly this name (the first one); false when there is none.
    bool FindCustomer(const wxString& name, QueryRow& customer);
    void AddChoice(ChoiceList& list, const wxString& name, const wxString& id,
                   const std::map<wxString, wxString>& attributes);

    /// Runs a statement text (one or more statements); false with error text on failure.
    bool Execute(const wxString& statement, QueryResult& rows, wxString& error);
    /// Execute, handing each row to a sink as the engine delivers it instead of collecting it.
    bool ExecuteInto(const wxString& statement, RowSink& sink, wxString& error);
    /// Execute; on failure shows the SQL error box with the error and the statement, and returns false.
    bool ExecuteOrReport(const wxString& statement, QueryResult& rows);
    /// ExecuteInto; on failure shows the SQL error box with the error and the statement, and returns false.
    bool ExecuteIntoOrReport(const wxString& statement, RowSink& sink);
    /// Runs one statement whose values are the parameters $1, $2, ...; false with error text on failure.
    bool ExecuteWithParameters(const wxString& statement, const std::vector<wxString>& parameters, QueryResult& rows,
                               wxString& error);
    /// Execute; on success text holds a rendering of the rows ("name : value;   " per column, a line per row).
    bool ExecuteAndDescribe(const wxString& statement, QueryResult& rows, wxString& text);

    /// SELECT of all columns of table with the conditions joined by AND, ordered by orderBy when not blank.
    wxString BuildSelect(const wxString& table, const wxString& orderBy, const SearchCriteria& conditions) const;
    /// Appends the conditions, joined by AND, to condition.
    void BuildWhere(wxString& condition, const SearchCriteria& conditions) const;
    /// BuildWhere with each value as a statement parameter: appended to parameters and written as its "$n".
    void BuildWhereWithParameters(wxString& condition, const SearchCriteria& conditions,
                                  std::vector<wxString>& parameters) const;
    static wxString PrefixIfNotEmpty(const wxString& prefix, const wxString& text);
    /// Local time as "%Y/%m/%d %H:%M:%S".
    static wxString CurrentTimestamp();
    /// A moment in local time as the text CurrentTimestamp gives for it.
    static wxString FormatTimestamp(const wxDateTime& moment);

private:
    /// Appends the conditions, joined by AND, with each value written as valueText makes it (value, quoted).
    void AppendConditions(wxString& condition, const SearchCriteria& conditions,
                          const std::function<wxString(const wxString&, bool)>& valueText) const;
    /// Whether statements may run without creating a database file that is not there yet.
    bool DatabaseReady() const;
    void ShowConfigurationSummary() const;
    /// Marks the configured database path unusable when its line did not decode cleanly, and says so.
    void RejectUndecodedDatabasePath();
    /// The DatabaseServer setting without surrounding blanks; empty when none is set.
    wxString ConfiguredServer() const;
    /// The server engine when the configuration names a server, else the SQLite engine on databasePath.
    std::unique_ptr<DatabaseEngine> CreateConfiguredEngine() const;

    ChoiceList materials;
    ChoiceList sizes;
    PriceList priceList;
    std::vector<wxString> customerNames;
    bool debug = false;
    wxString databasePath;
    wxString configFileName;
    Configuration configuration;
    std::map<wxString, wxString> configuredShop;
    std::map<wxString, wxString> shopSettings;
    std::unique_ptr<DatabaseEngine> engine;
    size_t databasePathLine = 0; // line of a DatabasePath entry that did not decode cleanly, else 0
    wxString databasePathError;  // why no database file may be opened; empty when the path is usable
};
