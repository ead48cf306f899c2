#pragma once

#include <QString>
#include <exception>

// After a failure: the main connection opened again when its session was lost (the server ended
// it or restarted), with the session's after-connect steps and working company; true when it was.
// Raises when the database cannot be reached.
bool RestabeleceConexaoPrincipal();

// What the operator is told of a failed step. When the failure may be the loss of the main
// database session, the session is opened again and the text says the connection was lost and
// restored (or that the database cannot be reached), with conexaoPerdida set; otherwise the
// failure's own message.
QString textoDaFalhaParaOperador(const std::exception& falha, bool* conexaoPerdida = nullptr);
