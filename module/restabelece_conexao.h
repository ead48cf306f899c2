#pragma once

// After a failure: the main connection opened again when its session was lost (the server ended
// it or restarted), with the session's after-connect steps and working company; true when it was.
// Raises when the database cannot be reached.
bool RestabeleceConexaoPrincipal();
