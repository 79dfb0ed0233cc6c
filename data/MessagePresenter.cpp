// The data layer's one way of showing a message.
#include "data/MessagePresenter.h"

#include <cstdio>
#include <utility>

namespace
{
// Created on first use, so a presenter can be set even during static initialization. It starts
// empty.
MessagePresenter& Presenter()
{
    static MessagePresenter presenter;
    return presenter;
}
} // namespace

void SetMessagePresenter(MessagePresenter presenter)
{
    Presenter() = std::move(presenter);
}

void PresentMessage(MessageKind kind, const wxString& message, const wxString& caption, const wxString& detail)
{
    // An empty std::function tests false, and calling it would throw std::bad_function_call. The
    // fallback to standard error does not print kind.
    if (Presenter())
    {
        Presenter()(kind, message, caption, detail);
        return;
    }
    std::fprintf(stderr, "%s\n%s\n", caption.utf8_str().data(), message.utf8_str().data());
    if (!detail.empty())
        std::fprintf(stderr, "%s\n", detail.utf8_str().data());
}
