// The boundary between the data store and one database engine: running statement texts, and the few
// pieces of SQL in which the engines differ.
#pragma once

#include <wx/string.h>

#include <vector>

class RowSink;

class DatabaseEngine
{
public:
    virtual ~DatabaseEngine() = default;

    /// Runs every statement of the text in turn, handing each result row to sink as it arrives; false with the
    /// error text ("Can't open database: ..." or "SQL error: ...\n\nQuery: statement") on failure.
    virtual bool Run(const wxString& statement, RowSink& sink, wxString& error) = 0;
    /// Runs one statement that refers to its values as $1, $2, ... (each a text parameter, never part of the SQL text),
    /// handing each result row to sink; false with the error text on failure.
    virtual bool RunWithParameters(const wxString& statement, const std::vector<wxString>& parameters, RowSink& sink,
                                   wxString& error);

    /// The database file the engine opens, or empty text for a server.
    virtual wxString DatabaseFile() const { return wxString(); }
    /// The server as "host/dbname" (connecting first when needed), or empty text for a database file.
    virtual wxString ServerLocation() { return wxString(); }

    /// The declared type of a table's integer key that the engine numbers itself when an INSERT leaves it out.
    virtual wxString KeyColumnType() const = 0;
    /// A condition that holds when column matches the LIKE pattern (written as SQL), ignoring letter case.
    virtual wxString MatchCondition(const wxString& column, const wxString& pattern) const = 0;
    /// The number a text column (or parameter) holds, as an SQL expression, when the text is ASCII digits with at most
    /// one decimal point between digits ("30", "12.50"); NULL for any other text, so that sums and counts of it leave
    /// such text out.
    virtual wxString NumericValue(const wxString& column) const = 0;
    /// The condition that holds when NumericValue of the column is not NULL, written as NumericValue itself tests it,
    /// so that an engine that evaluates it once for a group can use it again inside NumericValue.
    virtual wxString NumericTest(const wxString& column) const = 0;
    /// The amount of one quote line, quantity x price (SQL expressions of text: the quantity digits with at most one
    /// point, the price the same with an optional leading minus for a discount), rounded half away from zero to the
    /// cent, as an SQL number; NULL when either is no such number.
    virtual wxString LineAmount(const wxString& quantity, const wxString& price) const = 0;
    /// The amount an SQL expression holds, rounded to the cent, as text with two decimals and a point ("1234.50");
    /// NULL when the expression is NULL.
    virtual wxString CentsText(const wxString& expression) const = 0;
    /// True when the engine groups rows by hashing them, so that one more grouping term costs it little; false when
    /// it sorts them unless an index gives their order, where any term outside that order means a sort of every row.
    virtual bool GroupsByHashing() const = 0;
    /// Appended to an INSERT into a table with this key, so that the text returns one row holding the new key
    /// under SQL_LAST_INSERT_ROWID.
    virtual wxString ReturnNewKey(const wxString& keyColumn) const = 0;
    /// The UPDATE as a text that returns one row holding the number of rows it changed under SQL_CHANGED_ROWS.
    virtual wxString CountChanges(const wxString& update) const = 0;
    /// Opens a transaction that holds the table's write lock from its first statement on, so that a check and a
    /// write after it see no other writer between them; ends with "; " (for the statement that follows).
    virtual wxString BeginSerialized(const wxString& table) const = 0;
    /// Ends what BeginSerialized opened; starts with "; " when not empty.
    virtual wxString EndSerialized() const = 0;
    /// A statement, run on its own before an insert that reserves a key, that makes what ReserveNewKey needs;
    /// empty when nothing is needed.
    virtual wxString PrepareKeyReservation() const = 0;
    /// A statement ending with "; " that reserves a key for a row about to be inserted into the table: a key above
    /// every key the table ever gave, also after its highest row was deleted. Empty when the engine's own keys
    /// never repeat. Runs inside BeginSerialized.
    virtual wxString ReserveNewKey(const wxString& table, const wxString& keyColumn) const = 0;
    /// The value for the key column of that insert: the key ReserveNewKey reserved; empty when it reserves none.
    virtual wxString ReservedKey(const wxString& table) const = 0;
    /// The key that an INSERT earlier in the same statement text gave its row (with ReservedKey as its key where the
    /// engine reserves one), as an SQL expression for the statements after it. Evaluate it only where that INSERT
    /// added a row: without one it may name no key or an older one.
    virtual wxString InsertedKey(const wxString& table, const wxString& keyColumn) const = 0;
    /// The table as a statement that reads most of its rows anyway names it: one whose conditions an index only
    /// partly answers. The file's engine, which keeps no statistics, would otherwise follow an index for its order
    /// and look up every row it finds there one by one.
    virtual wxString TableWithoutIndex(const wxString& table) const = 0;
    /// A statement that returns a row when the current database has an index of that name.
    virtual wxString FindIndex(const wxString& index) const = 0;
    /// A statement after which an INSERT without the key gets a key above every stored one (empty if automatic).
    virtual wxString ContinueKeysAfterHighest(const wxString& table, const wxString& keyColumn) const = 0;
    /// A statement text, to run inside BeginSerialized, after which the next key the table gives is above highest (an
    /// SQL expression of a whole number, which may read the table; NULL counts as 0). It only ever raises the
    /// table's record of the highest key given, never lowers it.
    virtual wxString KeepKeysAbove(const wxString& table, const wxString& keyColumn, const wxString& highest) const = 0;

    /// The database file the engine works on; empty when the quotes are on a server.
    virtual wxString FilePath() const { return wxString(); }
    /// The server as the user may be shown it (never a password); empty for a database file.
    virtual wxString ServerName() const { return wxString(); }
};
