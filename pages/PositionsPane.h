// The positions of one quote, shown below the quotes: its further lines in a page of their own, with the quote's own
// line read-only at the top.
#pragma once

#include "data/QueryResult.h"
#include "pages/TablePage.h"

class PositionsPane : public TablePage
{
public:
    PositionsPane(wxWindow* parent, wxSharedPtr<DataStore> store, const wxString& name);

    /// Shows the positions of the quote with the key, read anew, below its own line as given (Position,
    /// Description, Material, Size, Quantity, Price and the stamps, by column name). A quote not saved yet (no key)
    /// shows no rows, and Add is greyed.
    void ShowQuote(const wxString& quoteKey, const QueryRow& quoteLine);
    /// Shows the quote's own line anew, leaving its positions as they are.
    void UpdateQuoteLine(const QueryRow& quoteLine);
    /// Drops every row and the quote; nothing is shown until the next ShowQuote.
    void Forget();
    /// Whether the pane shows the positions of the quote with the key (of no quote for an empty key).
    bool Shows(const wxString& quoteKey) const { return showing && quoteId == quoteKey; }
    /// The key of the quote whose positions are shown; empty when none.
    const wxString& QuoteId() const { return quoteId; }
    /// The amount of a quantity at a unit price as a line shows it, in the money format of the status bar; empty when
    /// either is not a number.
    wxString AmountText(const wxString& quantity, const wxString& unitPrice) const;

    wxString UnsavedRowsHeading() const override;

protected:
    bool AddAllowed() override;
    void PrepareNewRow(int row) override;
    void CellChanged(int row, int column) override;
    bool CanEditCell(int row, int column) override;
    void RowsChanged() override;
    void RowValuesChanged(int row) override;

private:
    // Grid columns of the positions table.
    static constexpr int POSITION_COLUMN = 5;
    static constexpr int DESCRIPTION_COLUMN = 6;
    static constexpr int MATERIAL_COLUMN = 7;
    static constexpr int SIZE_COLUMN = 8;
    static constexpr int QUANTITY_COLUMN = 9;
    static constexpr int PRICE_COLUMN = 10;
    static constexpr int AMOUNT_COLUMN = 11;
    static constexpr int QUOTE_COLUMN = 15;

    /// Whether the row's line has a material and a size, and so its price from the list.
    bool IsPriced(int row) const;
    void UpdatePrice(int row);
    void UpdateAmount(int row);
    /// The Material and Size editors offer the price list's entries after an empty one, for a free line.
    void RefreshChoices();
    /// The caption names the quote; Add is greyed, with a tooltip saying why, while there is no saved quote.
    void UpdateControls();
    void InsertQuoteLine(const QueryRow& quoteLine);
    /// The number after the highest position shown, at least the first number of a further position.
    wxString NextPosition() const;

    wxString quoteId;
    bool showing = false;
};
