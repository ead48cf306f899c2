#pragma once

#include <QDate>
#include <QString>

// The lot panel, slaughter sequence and badge row that the second checkpoint and the chronology
// point show, as their logic computes them.
struct EstadoLoteCracha {
    QString numeroLote, sequenciaLote, quantidade, procedencia;
    QDate dataAbate;
    QString seqAbate;
    QString cracha = QStringLiteral("?");
    QString rotuloCracha = QStringLiteral("Crachá");
    QString atalhoCracha = QStringLiteral("F4");

    void limpaLote() { numeroLote = sequenciaLote = quantidade = procedencia = seqAbate = QString(); }
};
