#pragma once
// While an exchange waits on the unit, the window keeps painting; after a second the status
// line says that it waits, until the reply is in or the exchange gives up.
#include "link/SerialLink.h"

class QLabel;

namespace vireo
{

class WindowShell;

class WaitingForUnit : public ExchangeWait
{
public:
    // After this long the note shows.
    static constexpr std::int64_t NoteAfterMs = 1000;

    explicit WaitingForUnit(WindowShell &shell) : shell_(shell) {}
    // The note, a hidden label of the status line.
    void attach(QLabel *note) { note_ = note; }

    // Events are dispatched only while a flow runs: every entry point then refuses to start
    // another, whose exchanges would land inside this one. Outside a flow the wait blocks, as
    // an exchange always did.
    void waiting(std::int64_t sinceCommandMs) override;
    void waited() override;

private:
    WindowShell &shell_;
    QLabel *note_ = nullptr;
};

} // namespace vireo
