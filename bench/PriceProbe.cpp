// A new row, each material and size chosen in turn, the derived price read back, then the row cleared away.
#include "PriceProbe.h"

#include "BenchError.h"
#include "PageDriver.h"
#include "support/MessageBoxRecorder.h"

#include "constants/GeneralConstants.h"

#include <wx/defs.h>

std::vector<wxString> ProbePrices(PageDriver& driver, MessageBoxRecorder& boxes)
{
    const int material = PageDriver::Column(COLUMN_MATERIAL);
    const int size = PageDriver::Column(COLUMN_SIZE);
    const int price = PageDriver::Column(COLUMN_PRICE);
    driver.Click(wxID_ADD);
    Expect(driver.Rows() >= 1, "Add gave no new row");
    std::vector<wxString> prices;
    for (const auto& materialName : MATERIALS)
    {
        for (const auto& sizeName : SIZES)
        {
            driver.Edit(0, material, materialName);
            driver.Edit(0, size, sizeName);
            prices.push_back(driver.Cell(0, price));
            Expect(!prices.back().empty(), "no price for " + materialName + " " + sizeName);
        }
    }
    // The new row is unsaved, so Clear asks first.
    boxes.QueueAnswer(wxID_YES);
    driver.Click(wxID_CLEAR);
    driver.Settle();
    Expect(driver.Rows() == 0, "Clear left rows behind");
    return prices;
}
