#pragma once

#include <QString>

// Whether anything answers at the database server of a "SERVER NAME" text (a stopped server
// gives the operator a raw socket error otherwise).
bool servidorBancoResponde(const QString& servidor);

// The operator's message for a server that does not answer.
QString mensagemServidorParado(const QString& servidor);
