// The record of the highest key each data table ever gave, which keeps quote numbers from being given twice: started
// from the stored keys when a database is opened, and carried over when a backup replaces the database file.
#pragma once

#include <wx/string.h>

#include <map>

class DataStore;

class IssuedKeys
{
public:
    /// The highest key given, by table name.
    using Highest = std::map<wxString, long long>;

    /// Raises each data table's record to at least its highest stored key, so that on a database made before the
    /// record existed a deleted highest key is not given again. Quietly leaves out a table it cannot write.
    static void StartFromStoredKeys(DataStore& store);
    /// The highest key each data table of a database file ever gave: its record or its highest stored key, whichever
    /// is higher. A table that cannot be read is left out.
    static Highest ReadGiven(DataStore& store);
    /// Raises each table's record to at least the key given for it; false with the engine's errors when one fails.
    static bool KeepAbove(DataStore& store, const Highest& highest, wxString& error);
};
