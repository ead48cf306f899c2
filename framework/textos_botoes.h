#pragma once

// Qt's own standard buttons (OK/Cancel of the input boxes and button boxes, Yes/No of the
// questions) in Portuguese: no Qt translation files are installed with the module. Installed
// once the application object exists; calling it again does no harm.
void instalaTextosBotoes();
