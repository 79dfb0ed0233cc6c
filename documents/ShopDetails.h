// The shop's own details as printed on quote documents, read from the optional [Shop] configuration section.
#pragma once

#include <wx/string.h>

#include <utility>
#include <vector>

class DataStore;
class ReaderLocale;

class ShopDetails
{
public:
    /// Reads the [Shop] section; every key is optional and nothing is written back.
    static ShopDetails FromStore(const DataStore& store);
    /// The configuration keys of the [Shop] section, in the order a person fills them in.
    static const std::vector<wxString>& Keys();
    /// The value under a key of Keys(); empty text for any other key.
    wxString Get(const wxString& key) const;
    /// Sets the value under a key of Keys(); any other key is ignored.
    void Set(const wxString& key, const wxString& value);
    /// The keys whose values differ from before, with their new values, in the order of Keys().
    std::vector<std::pair<wxString, wxString>> ChangesFrom(const ShopDetails& before) const;

    /// Address lines (split like the terms), phone, email and tax number, leaving out the ones not configured.
    std::vector<wxString> ContactLines() const;
    /// The amount followed by the currency, or the bare amount when no currency is configured.
    wxString FormatAmount(const wxString& amount) const;
    /// The terms, one entry per line; the two characters \n in the configured value start a new line.
    std::vector<wxString> TermsLines() const;
    /// The footer printed at the bottom of every page, split like the terms.
    std::vector<wxString> FooterLines() const;
    /// Whether the configured prices are gross prices (PricesIncludeVat: yes, true or 1).
    bool PricesIncludeVat() const;
    /// A configured value split at the two characters backslash and n, blank lines at either end left out.
    static std::vector<wxString> SplitLines(const wxString& value);
    /// "Valid until <date>." for quotes generated at the stamp: ValidDays days on (30 when not set or not a positive
    /// whole number), written as the reader's locale writes dates; empty when the stamp holds no date.
    wxString ValidityLine(const wxString& generatedStamp, const ReaderLocale& locale) const;
    /// Text with real line breaks as a configured value: each line trimmed, blank lines at either end left out, the
    /// lines joined by the two characters backslash and n.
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
    wxString logo;
    wxString terms;
    wxString footer;
};
