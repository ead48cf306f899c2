#pragma once

#include <QString>
#include <exception>
#include <functional>

// After a failure: the main connection opened again when its session was lost (the server ended
// it or restarted), with the session's after-connect steps and working company; true when it was.
// Raises when the database cannot be reached.
bool RestabeleceConexaoPrincipal();

// Runs a step that only reads (a report, a look-up). When it fails because the main session was
// lost, the connection is opened again and the step runs once more, so a window left open over a
// server restart works on the next try instead of showing the server's farewell. A failure with
// the session alive is raised as it was; a server still down raises "Sem conexão com o banco de
// dados!…".
void RepeteSeConexaoPerdida(const std::function<void()>& passo);

// What the operator is told of a failed step. When the failure may be the loss of the main
// database session, the session is opened again and the text says the connection was lost and
// restored (or that the database cannot be reached), with conexaoPerdida set; otherwise the
// failure's own message.
QString textoDaFalhaParaOperador(const std::exception& falha, bool* conexaoPerdida = nullptr);
