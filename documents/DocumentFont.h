// The one font of quote documents, chosen by its line height on paper rather than by a point size.
#pragma once

class wxDC;

class DocumentFont
{
public:
    /// Sets the context's font so that one line of it is lineHeight logical units high. Every context scales fonts
    /// its own way (screen, printer or PDF resolution), so the size is found by measuring on this context.
    static void Use(wxDC& dc, int lineHeight, bool bold);
};
