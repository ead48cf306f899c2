#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class ProgressoImpressao;

// One printer of a station: its port and the piece origins it prints ("1,2,3": 1 hindquarter,
// 2 needle-point cut, 3 forequarter).
struct TLayoutEtq {
    int Layout = 0;
    QString Porta;
    QString Pecas;
    bool Dianteiro = false;
    bool Traseiro = false;
    bool PontaAgulha = false;
};
using TALayoutEtq = QVector<TLayoutEtq>;

// Prints a carcass's labels on the station's one or two printers, each printing its own pieces,
// and records the printing on the carcass.
class TImprimeEtqClass {
public:
    TImprimeEtqClass();

    int IDLayout = 0;
    QDateTime DataAbate;
    int QtdeEtiqueta = 1;
    bool ImpressaoSimultanea = false;
    TALayoutEtq Config;  // two entries: printer 1 and printer 2
    bool ExecLayoutImpressaoDataUtilizacao = false;
    bool ExecRegistraImpressao = false;

    // Prints the labels of the badge: every printer with pieces (or only the one on pPorta),
    // QtdeEtiqueta copies of each fixed-width label (one with pUltima). The printing is recorded
    // on the carcass (as a second copy when pSegundaVia is not 0) only when every printer printed
    // without error and at least one label came out; a printer whose pieces give no row prints
    // nothing, and when no printer printed anything that is raised to the operator. Errors raise
    // with the operator's message.
    void imprimirEtiquetas(ProgressoImpressao* pGauge, const QString& pBanda, const QString& pPorta,
                           int pSegundaVia, bool pUltima, const QString& pCodigoBarras);

    static void RegistraImpressaoEtiqueta(const QString& cracha, bool segundaVia,
                                          const QVariant& empresa, const QDateTime& dataAbate);
    static void MarcaUtilizacaoLayout(int layout);

    // The pause between copies of a fixed-width label (200 ms); tests put their own.
    void defineEspera(std::function<void(int ms)> espera) { espera_ = std::move(espera); }
    double campos() const { return FCampo; }
    const QString& sqlTemporario() const { return FTempSQL; }

private:
    // False when the layout's query gave no row (the port is not opened).
    bool imprimeLarguraFixa(const TLayoutEtq& entrada, const QString& sql,
                            const QVector<QPair<QString, QVariant>>& parametros, int copias,
                            ProgressoImpressao* progresso);

    QString FTempSQL;
    double FCampo = 0;
    std::function<void(int)> espera_;
};
