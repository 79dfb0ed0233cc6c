// The shop's own details as printed on quote documents, read from the settings the database keeps for every PC.
#pragma once

#include <wx/string.h>

#include <map>
#include <utility>
#include <vector>

class DataStore;
class ReaderLocale;

class ShopDetails
{
public:
    /// Reads the shop's settings from the database again, so that a change made on another PC shows; when they cannot
    /// be read, those read last. Every key is optional.
    static ShopDetails FromStore(DataStore& store);
    /// The details as the settings values hold them.
    static ShopDetails FromValues(const std::map<wxString, wxString>& values);
    /// The details as settings values, every key of Keys() included.
    std::map<wxString, wxString> Values() const;
    /// The setting keys of the shop details, in the order a person fills them in.
    static const std::vector<wxString>& Keys();
    /// The value under a key of Keys(); empty text for any other key.
    wxString Get(const wxString& key) const;
    /// Sets the value under a key of Keys(); any other key is ignored.
    void Set(const wxString& key, const wxString& value);

    /// Address lines, phone, email and tax number, leaving out the ones not set.
    std::vector<wxString> ContactLines() const;
    /// The amount followed by the currency, or the bare amount when no currency is configured.
    wxString FormatAmount(const wxString& amount) const;
    /// The terms, one entry per line (Lines).
    std::vector<wxString> TermsLines() const;
    /// The footer printed at the bottom of every page, split like the terms.
    std::vector<wxString> FooterLines() const;
    /// Whether the configured prices are gross prices (PricesIncludeVat: yes, true or 1).
    bool PricesIncludeVat() const;
    /// A value split at the two characters backslash and n, blank lines at either end left out: how a customer's
    /// address typed into one grid cell gives its lines.
    static std::vector<wxString> SplitLines(const wxString& value);
    /// A value split at its line breaks, each line trimmed, blank lines at either end left out.
    static std::vector<wxString> Lines(const wxString& value);
    /// "Valid until <date>." for quotes generated at the stamp: ValidDays days on (30 when not set or not a positive
    /// whole number), written as the reader's locale writes dates; empty when the stamp holds no date.
    wxString ValidityLine(const wxString& generatedStamp, const ReaderLocale& locale) const;
    /// Text of several lines as a stored value: each line trimmed, blank lines at either end left out, the lines
    /// joined by one line break each.
    static wxString JoinLines(const wxString& text);

    wxString name;
    wxString address;
    wxString phone;
    wxString email;
    wxString currency;
    wxString validDays;
    wxString taxId;
    wxString vatRate;
    wxString pricesIncludeVat;
    wxString logo; // the image file's content, base64-encoded
    wxString logoFile; // the name of the file the logo came from
    wxString terms;
    wxString footer;
};
