#pragma once

#include "reports/documento_relatorio.h"
#include "reports/relatorio.h"

#include <QHash>
#include <functional>
#include <vector>

// Lays a report out in two passes: the first places every band on pages (groups, page breaks,
// keep-together, sub-reports, totals); the second fills in the page count ("page N of M").
class MontadorRelatorio {
public:
    // Called with the number of pages laid out so far (long reports show progress).
    explicit MontadorRelatorio(std::function<void(int)> progresso = {});

    DocumentoRelatorio monta(const Relatorio& relatorio);

private:
    struct Preparado {
        const Elemento* elemento;
        QString texto;
        QRgb cor;
        QRgb fundo;
    };
    struct Pendente {
        int pagina;
        int item;
        QString padrao;
    };
    void novaPagina();
    void fechaPagina();
    void processa(const Relatorio& r, bool sub);
    void processaFaixa(const Relatorio& r, int nivel, int inicio, int fim);
    void detalhe(const Relatorio& r, int linha);
    void fechaColunas();
    void coloca(const Banda& banda, const ContextoBanda& ctx);
    void colocaAoLado(const Banda& banda, const ContextoBanda& ctx);
    void emite(const Banda& banda, const ContextoBanda& ctx, const std::vector<Preparado>& prep,
               double x, double y, double altura);
    double alturaFaixa(const Relatorio& r, int nivel, int inicio, int fim);
    double altura(const Banda& banda, const ContextoBanda& ctx, std::vector<Preparado>* prep);
    void prepara(const Banda& banda, const ContextoBanda& ctx, std::vector<Preparado>& prep);
    int fonte(const Fonte& f);
    double alturaTexto(const Elemento& e, const QString& texto);
    ContextoBanda contexto(const ConjuntoDados& d, int linha, int inicio, int fim) const;

    std::function<void(int)> progresso_;
    const Relatorio* raiz_ = nullptr;
    DocumentoRelatorio doc_;
    std::vector<std::pair<Fonte, int>> fontes_;
    QHash<qint64, int> imagens_;
    QHash<QString, int> barras_;  // index into doc_.barras by the encoded text
    std::vector<Pendente> pendentes_;
    // Headings printed again at the top of each new page while their group or sub-report runs
    // on, outermost first.
    struct Repetida {
        const Banda* banda;
        ContextoBanda ctx;
    };
    std::vector<Repetida> repetidas_;

    double y_ = 0;
    double limite_ = 0;
    bool corpoVazio_ = true;  // nothing below the page header yet
    bool semDados_ = true;  // no group or detail band on this page yet
    int linhaAtual_ = -1;
    int inicioPagina_ = -1;
    int ultimaLinha_ = -1;
    int colunaDetalhe_ = 0;
    double alturaColunas_ = 0;
};
