/*
 * Gives tests and painters text lookups over a laid-out page, and keeps the document's font list
 * free of duplicates so that items can refer to fonts by index.
 */
#include "reports/documento_relatorio.h"

QStringList PaginaRelatorio::textos() const {
    QStringList lista;
    for (const ItemPagina& i : itens) {
        if (i.tipo == ItemPagina::Texto)
            lista << i.texto;
    }
    return lista;
}

QStringList PaginaRelatorio::textosDaBanda(const QString& nome) const {
    QStringList lista;
    for (const BandaColocada& b : bandas) {
        if (b.nome != nome)
            continue;
        // A band name may have several placements on one page, and the half-open item range of
        // each placement is read.
        for (int i = b.primeiroItem; i < b.fimItens; ++i) {
            if (itens[i].tipo == ItemPagina::Texto)
                lista << itens[i].texto;
        }
    }
    return lista;
}

bool PaginaRelatorio::temBanda(const QString& nome) const {
    for (const BandaColocada& b : bandas) {
        if (b.nome == nome)
            return true;
    }
    return false;
}

int DocumentoRelatorio::indiceFonte(const QFont& fonte) {
    const int i = fontes.indexOf(fonte);
    if (i >= 0)
        return i;
    fontes.push_back(fonte);
    return fontes.size() - 1;
}
