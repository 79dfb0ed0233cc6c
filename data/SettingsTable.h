// The shop's settings in the database, shared by every PC: reading them, and writing them only over the version the
// writer read, so that another PC's change meanwhile is never overwritten unseen.
#pragma once

#include <wx/string.h>

#include <map>

class DataStore;

class SettingsTable
{
public:
    /// Setting key to value; a key that is not there counts as the empty value.
    using Values = std::map<wxString, wxString>;

    enum class WriteOutcome
    {
        Written,
        Conflict, // the stored settings are no longer those the writer read; nothing was written
        Failed
    };

    /// Reads every setting; false with the error when the table cannot be read.
    static bool Read(DataStore& store, Values& values, wxString& error);
    /// Sets the keys of changes to their values in one step, provided every stored setting still holds what `read`
    /// holds for it (an unread key the empty value); otherwise writes nothing and says Conflict.
    static WriteOutcome Write(DataStore& store, const Values& read, const Values& changes, wxString& error);
    /// Stores the values only when the table holds no setting at all; true when they were stored by this call.
    static bool WriteIntoEmpty(DataStore& store, const Values& values, wxString& error);
    /// The keys whose values differ between the two, as their values in `to`; unread keys count as empty.
    static Values Differences(const Values& from, const Values& to);
    /// The value under key, the empty value when there is none.
    static wxString ValueOf(const Values& values, const wxString& key);
};
