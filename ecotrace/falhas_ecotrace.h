#pragma once

#include <QString>
#include <exception>

// The text of a failure caught by the EcoTrace client, whatever its kind (operator message,
// database error, transport failure).
QString textoDaFalha(const std::exception& e);
