#pragma once

#include "reports/documento_relatorio.h"

#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QPagedPaintDevice;

// Draws laid-out pages on any paint device: PDF file, printer, preview image.

// One page; the device's resolution gives the scale (fonts keep their point size).
void pintaPagina(QPainter& painter, const DocumentoRelatorio& doc, int pagina, double dpi);

// Sets the device's page to the report's size and orientation, without margins.
void ajustaPagina(QPagedPaintDevice& dispositivo, const DocumentoRelatorio& doc);

// The whole report as PDF through the general PDF engine, which takes any font (the report's own
// PDF writer embeds TrueType fonts only). Raises ErroVelta when the file cannot be written.
void exportaPdfPeloPintor(const DocumentoRelatorio& doc, const QString& arquivo,
                const std::function<void(int, int)>& progresso = {});

// Pages [de, ate] (1-based; 0 for all) to a printer already chosen.
void imprimeDocumento(const DocumentoRelatorio& doc, QPrinter& impressora, int de = 0, int ate = 0);
