// Drawing the overview's bar chart with the toolkit's graphics context: anti-aliased and in logical units, so that
// the window stays crisp on a HiDPI screen and an image of any size gets the same picture.
#include "documents/OverviewChart.h"

#include "documents/FileReplacer.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/intl.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
const wxColour BACKGROUND(255, 255, 255);
const wxColour TEXT_COLOUR(40, 40, 40);
const wxColour GRID_COLOUR(220, 220, 220);
const wxColour AXIS_COLOUR(120, 120, 120);
// Zero has a line of its own, so the axis shows five lines and five money labels.
constexpr int VALUE_STEPS = 4;        // lines across the value axis above zero
constexpr double BAR_SHARE = 0.62;    // of a month's slot that its bar fills
// The font is a thirtieth of the area's height, so this lower limit holds below 270 pixels and the
// upper one above 540.
constexpr double SMALLEST_FONT = 9.0; // pixels
constexpr double LARGEST_FONT = 18.0;

/// The smallest of 1, 2 or 5 times a power of ten that is at least the amount.
long long RoundStep(long long cents)
{
    // Ends as the largest power of ten not above the amount, or 1 for amounts below 10.
    long long power = 1;
    while (power * 10 <= cents)
        power *= 10;
    // For 37500 the power is 10000, and 5 is the first factor that reaches it, giving 50000.
    // Factor 10 serves amounts above five times the power: 70000 gives 100000.
    for (const long long factor : {1LL, 2LL, 5LL, 10LL})
    {
        if (factor * power >= cents)
            return factor * power;
    }
    return 10 * power;
}
} // namespace

// The figures and the locale are kept by reference, so both must outlive the chart; the currency
// is a copy.
OverviewChart::OverviewChart(const OverviewFigures& chartFigures, const ReaderLocale& readerLocale,
                             const wxString& shopCurrency)
    : figures(chartFigures), locale(readerLocale), currency(shopCurrency)
{
}

// Legend and bars both take their colour from here, which keeps them matched. A value added to
// QuoteAnswer would fall into the default colour, and into the default label below, until it gets
// its own case.
wxColour OverviewChart::AnswerColour(QuoteAnswer answer)
{
    switch (answer)
    {
    case QuoteAnswer::ACCEPTED:
        return wxColour(46, 139, 87);
    case QuoteAnswer::OPEN:
        return wxColour(70, 130, 200);
    default:
        return wxColour(214, 96, 77);
    }
}

wxString OverviewChart::AnswerLabel(QuoteAnswer answer)
{
    switch (answer)
    {
    case QuoteAnswer::ACCEPTED:
        return _("Accepted");
    case QuoteAnswer::OPEN:
        return _("Open");
    default:
        return _("Declined or expired");
    }
}

void OverviewChart::ChooseScale(Layout& layout) const
{
    long long highest = 0;
    for (const OverviewMonth& month : figures.months)
        highest = std::max(highest, month.Total().cents);
    // The division rounds up, so that four steps reach at least the highest month: 123456 cents
    // give 30864, rounded to a step of 50000 and a scale of 200000. The floor of 100 cents keeps
    // the scale above zero when there are no months or no values, and HeightOf divides by it.
    layout.stepCents = RoundStep(std::max(100LL, (highest + VALUE_STEPS - 1) / VALUE_STEPS));
    layout.scaleCents = layout.stepCents * VALUE_STEPS;
}

// Drawing and BarArea both get their geometry here, so a change moves the bars and their reported
// areas together. The order matters: the scale decides the label texts, and the font must be set
// before they are measured.
OverviewChart::Layout OverviewChart::LayoutFor(wxGraphicsContext& context, const wxSize& size) const
{
    Layout layout;
    layout.fontPixels = std::clamp(size.y / 30.0, SMALLEST_FONT, LARGEST_FONT);
    ChooseScale(layout);
    SetFont(context, layout);
    // All labels are measured, since the highest amount need not be the widest text in a
    // proportional font.
    double widest = 0;
    for (int step = 0; step <= VALUE_STEPS; ++step)
    {
        double width = 0;
        double height = 0;
        context.GetTextExtent(locale.Money(layout.stepCents * step, currency), &width, &height);
        widest = std::max(widest, width);
    }
    const double gap = layout.fontPixels;
    // DrawValueAxis ends its labels half a font size left of the plot, which leaves one font size
    // free before the widest.
    const double left = widest + 1.5 * gap;
    const double top = 4.5 * gap;    // the legend's line, then room for the counts above the highest bar
    const double bottom = 3.5 * gap; // month and year below the bars
    // The lower limit of 1 keeps the plot's width and height positive in an area too small for the
    // margins.
    layout.plot = wxRect2DDouble(left, top, std::max(1.0, size.x - left - gap), std::max(1.0, size.y - top - bottom));
    layout.slotWidth = layout.plot.m_width / static_cast<double>(std::max<size_t>(1, figures.months.size()));
    return layout;
}

// Linear from zero: with a scale of 200000 and a plot 300 high, 50000 cents are 75 high.
double OverviewChart::HeightOf(long long cents, const Layout& layout) const
{
    return layout.plot.m_height * static_cast<double>(cents) / static_cast<double>(layout.scaleCents);
}

void OverviewChart::SetFont(wxGraphicsContext& context, const Layout& layout, bool bold) const
{
    // A size in pixels rather than points ties the text to the area's height. The font takes whole
    // pixels, while the spacing goes on using the unrounded fontPixels.
    wxFontInfo info(wxSize(0, static_cast<int>(std::lround(layout.fontPixels))));
    info.Family(wxFONTFAMILY_SWISS);
    if (bold)
        info.Bold();
    context.SetFont(wxFont(info), TEXT_COLOUR);
}

void OverviewChart::Draw(wxGraphicsContext& context, const wxSize& size) const
{
    context.SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // DrawLegend sets no pen and relies on this transparent one; drawn after the value axis, its
    // boxes would be outlined in the grid's colour.
    context.SetPen(*wxTRANSPARENT_PEN);
    context.SetBrush(wxBrush(BACKGROUND));
    context.DrawRectangle(0, 0, size.x, size.y);
    const Layout layout = LayoutFor(context, size);
    DrawLegend(context, layout);
    DrawValueAxis(context, layout);
    // The bars come after the axis so that they cover the grid lines.
    DrawBars(context, layout);
    DrawMonthLabels(context, layout);
}

void OverviewChart::DrawLegend(wxGraphicsContext& context, const Layout& layout) const
{
    SetFont(context, layout);
    const double box = layout.fontPixels * 0.9;
    double x = layout.plot.m_x;
    const double y = layout.fontPixels * 0.8;
    // The same order as the stacking in DrawBars, so the first entry is the lowest part of a bar.
    for (size_t answer = 0; answer < QUOTE_ANSWER_COUNT; ++answer)
    {
        const auto kind = static_cast<QuoteAnswer>(answer);
        context.SetBrush(wxBrush(AnswerColour(kind)));
        context.DrawRectangle(x, y + (layout.fontPixels - box) / 2, box, box);
        x += box + layout.fontPixels * 0.4;
        double width = 0;
        double height = 0;
        context.GetTextExtent(AnswerLabel(kind), &width, &height);
        context.DrawText(AnswerLabel(kind), x, y + (layout.fontPixels - height) / 2);
        x += width + layout.fontPixels * 1.5;
    }
}

void OverviewChart::DrawValueAxis(wxGraphicsContext& context, const Layout& layout) const
{
    SetFont(context, layout);
    const wxRect2DDouble& plot = layout.plot;
    for (int step = 0; step <= VALUE_STEPS; ++step)
    {
        // Drawing coordinates grow downwards, so a higher amount is subtracted from the plot's
        // bottom.
        const double y = plot.GetBottom() - HeightOf(layout.stepCents * step, layout);
        context.SetPen(wxPen(step == 0 ? AXIS_COLOUR : GRID_COLOUR, 1));
        context.StrokeLine(plot.m_x, y, plot.GetRight(), y);
        const wxString label = locale.Money(layout.stepCents * step, currency);
        double width = 0;
        double height = 0;
        context.GetTextExtent(label, &width, &height);
        context.DrawText(label, plot.m_x - width - layout.fontPixels * 0.5, y - height / 2);
    }
}

// Repeats the bar width and centre of DrawBars, and the two must change together. The result is
// relative to the chart's own origin, so it leaves out the shift Render makes for a title. A month
// index past the end gives an empty area.
wxRect2DDouble OverviewChart::BarArea(size_t month, const wxSize& size) const
{
    if (month >= figures.months.size() || figures.months[month].Total().cents <= 0)
        return wxRect2DDouble();
    // The layout depends on text widths, measured as the drawing measures them.
    const std::unique_ptr<wxGraphicsContext> context(
        wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
    const Layout layout = LayoutFor(*context, size);
    const double barWidth = layout.slotWidth * BAR_SHARE;
    const double height = HeightOf(figures.months[month].Total().cents, layout);
    const double x = layout.plot.m_x + layout.slotWidth * (static_cast<double>(month) + 0.5) - barWidth / 2;
    return wxRect2DDouble(x, layout.plot.GetBottom() - height, barWidth, height);
}

void OverviewChart::DrawBars(wxGraphicsContext& context, const Layout& layout) const
{
    const double barWidth = layout.slotWidth * BAR_SHARE;
    // The value axis leaves its grid pen set, which would outline the bars.
    context.SetPen(*wxTRANSPARENT_PEN);
    for (size_t index = 0; index < figures.months.size(); ++index)
    {
        const OverviewMonth& month = figures.months[index];
        const double centre = layout.plot.m_x + layout.slotWidth * (static_cast<double>(index) + 0.5);
        // Moves up by each part drawn, so after the inner loop it is the top of the stack. The
        // count is placed from there, and in a month without value it stands just above the axis.
        double bottom = layout.plot.GetBottom();
        for (size_t answer = 0; answer < QUOTE_ANSWER_COUNT; ++answer)
        {
            const double height = HeightOf(month.answers[answer].cents, layout);
            if (height <= 0)
                continue;
            context.SetBrush(wxBrush(AnswerColour(static_cast<QuoteAnswer>(answer))));
            context.DrawRectangle(centre - barWidth / 2, bottom - height, barWidth, height);
            bottom -= height;
        }
        SetFont(context, layout, true);
        DrawCentred(context, wxString::Format("%ld", month.Total().quotes), centre, bottom - layout.fontPixels * 1.4);
    }
}

void OverviewChart::DrawMonthLabels(wxGraphicsContext& context, const Layout& layout) const
{
    SetFont(context, layout);
    const double top = layout.plot.GetBottom() + layout.fontPixels * 0.4;
    for (size_t index = 0; index < figures.months.size(); ++index)
    {
        const OverviewMonth& month = figures.months[index];
        const double centre = layout.plot.m_x + layout.slotWidth * (static_cast<double>(index) + 0.5);
        DrawCentred(context, locale.MonthAbbreviation(month.month), centre, top);
        // The year under the first month and under every January.
        if (index == 0 || month.month == 1)
            DrawCentred(context, wxString::Format("%d", month.year), centre, top + layout.fontPixels * 1.3);
    }
}

// Measures with the font set at the time, so the caller must choose the font first.
void OverviewChart::DrawCentred(wxGraphicsContext& context, const wxString& text, double centreX, double top) const
{
    double width = 0;
    double height = 0;
    context.GetTextExtent(text, &width, &height);
    context.DrawText(text, centreX - width / 2, top);
}

double OverviewChart::DrawTitle(wxGraphicsContext& context, const wxString& title, const wxSize& size) const
{
    // Only the font size is filled in, as SetFont reads nothing else. It follows the whole image's
    // height, whereas the chart below takes its size from what the title leaves.
    Layout layout;
    layout.fontPixels = std::clamp(size.y / 30.0, SMALLEST_FONT, LARGEST_FONT);
    SetFont(context, layout, true);
    const double margin = layout.fontPixels;
    const double lineHeight = layout.fontPixels * 1.3;
    // Word by word onto lines as wide as the image allows; a word wider than that has a line of its own.
    std::vector<wxString> lines(1);
    // The '\0' turns off wxSplit's escape character, so a backslash in the title is kept as text.
    for (const wxString& word : wxSplit(title, ' ', '\0'))
    {
        const wxString longer = lines.back().empty() ? word : lines.back() + " " + word;
        double width = 0;
        double height = 0;
        context.GetTextExtent(longer, &width, &height);
        // The check for an empty line keeps an overlong first word from leaving a blank line above
        // it.
        if (width > size.x - 2 * margin && !lines.back().empty())
            lines.push_back(word);
        else
            lines.back() = longer;
    }
    double top = margin * 0.6;
    for (const wxString& line : lines)
    {
        context.DrawText(line, margin, top);
        top += lineHeight;
    }
    // One line in an 18 pixel font gives 10.8 + 23.4 + 3.6 = 37.8, which Render rounds up to 38.
    return top + margin * 0.2;
}

wxImage OverviewChart::Render(const wxSize& size, const wxString& title) const
{
    // The inner block ends before the conversion, so the graphics context finishes its drawing and
    // the memory context releases the bitmap before its pixels are read.
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        const std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
        context->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        context->SetPen(*wxTRANSPARENT_PEN);
        context->SetBrush(wxBrush(BACKGROUND));
        // Fills the whole image, because Draw paints a background only for the area below the
        // title.
        context->DrawRectangle(0, 0, size.x, size.y);
        // DrawTitle paints as well as measures, so it has to run before the origin is moved. A
        // title of 38 pixels on an 800 by 600 image leaves 800 by 562 for the chart.
        const int titleHeight = title.empty() ? 0 : static_cast<int>(std::ceil(DrawTitle(*context, title, size)));
        context->Translate(0, titleHeight);
        Draw(*context, wxSize(size.x, std::max(1, size.y - titleHeight)));
    }
    return bitmap.ConvertToImage();
}

bool OverviewChart::WritePng(const wxString& path, const wxSize& size, wxString& error, const wxString& title) const
{
    // Registered only when missing, since the program may have added it already; wxImage takes
    // ownership of the handler.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // Encoded in memory first, so a failed encoding returns before the file at path is touched.
    wxMemoryOutputStream stream;
    if (!Render(size, title).SaveFile(stream, wxBITMAP_TYPE_PNG))
    {
        error = _("The chart could not be turned into a PNG image.");
        return false;
    }
    std::string bytes(stream.GetSize(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return FileReplacer::Write(path, bytes, error);
}
