#pragma once

#include <QDate>

class ConjuntoEditavel;

// The list of the sequence-history screen: tab 0 the day-wide reorganisations, tab 1 the changes
// made record by record, of one company and day.
class HistoricoSequencia {
public:
    HistoricoSequencia(ConjuntoEditavel* lista, const QDate& data, int empresa);
    void abreAba(int aba);

private:
    ConjuntoEditavel* lista_;
    QDate data_;
    int empresa_;
};
