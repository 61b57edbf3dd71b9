#pragma once
// The clock panes of the program's windows show the model's clock in the
// model's date and time formats.
namespace corvale {

void InstallClockText();

} // namespace corvale
