#pragma once

#include <QDateTime>
#include <functional>

class QWidget;

// True when the workstation clock agrees with the server clock within three hours.
bool relogiosConferem(const QDateTime& servidor, const QDateTime& local);

// Shows a screen. Non-modal: shown at once, it lives on (LibExit frees it when still open).
// Modal: refused with a warning when the clocks disagree by more than three hours, otherwise
// shown until the user closes it. The form is destroyed when it is not shown, or when the server
// clock cannot be read (which raises).
void ExibeFormulario(QWidget* form, bool modal);
void ExibeFormulario(QWidget* form, bool modal, const std::function<QDateTime()>& relogioLocal);
