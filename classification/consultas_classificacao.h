#pragma once

#include "classification/classificacao_modelo.h"
#include "framework/estado_estacao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QVector>
#include <optional>

// The reads of the final classification screens.

TParametrosClassificacao CarregaParametrosClassificacao(int empresa, const QDate& dataAbate);

// The record of the badge part still open for the side ("A", "B", "AB").
std::optional<TRegistroClassificacao> RegistroDoCracha(const QString& cracha, const QString& banda,
                                                       const QDate& dataAbate, int empresa,
                                                       const QSqlDatabase& banco = {});

// The choice lists.
QVector<OpcaoLista> ListaGeneros(qint64 idLoteAbate, int confirmarGenero, const QString& sexo, int empresa);
QVector<OpcaoLista> ListaTipificacaoGado();
QVector<OpcaoLista> ListaTipificacaoCarcaca();
// codigo: the grading id of the automatic classification service.
QVector<OpcaoLista> ListaQualidades();
// The age classes allowed for the species' gender; every class when the gender has no link.
QVector<OpcaoLista> ListaIdades(const QVariant& idEspecie);
// Active addresses of active chambers of the company with room on the date, in storage order, of
// chambers released for the date.
QVector<OpcaoLista> ListaEnderecos(int empresa, const QDate& dataAbate);
QVector<OpcaoLista> ListaOcorrencias();

// A chamber's figures for an address.
struct FigurasCamara {
    QString camara;
    qint64 capacidade = 0;
    qint64 enderecado = 0;
    qint64 restante = 0;
};
std::optional<FigurasCamara> FigurasDaCamara(const QVariant& idEndereco, const QDate& dataAbate,
                                             bool bandasSeparadas, const QSqlDatabase& banco = {});

// One classified side of the date (the right panel), newest first.
struct CarcacaClassificada {
    qint64 idRegistroAbate = 0;
    qint64 sequencia = 0;
    QString banda;
    QString hora;
    QString habilitacao;
};
QVector<CarcacaClassificada> CarcacasClassificadas(const QDate& dataAbate, int empresa, bool dif,
                                                   bool bandasSeparadas, int limite = 200);
// The newest classified slaughter sequence of the date with the station's DIF flag (0: none).
qint64 UltimaSequenciaClassificada(const QDate& dataAbate, int empresa, bool dif);

// The lot counts of the date (the bottom panel): per lot and species the records linked to a
// weighing, and per lot those not yet linked.
struct ContagemLote {
    QString lote;
    QString genero;   // empty in the "to classify" counts
    qint64 quantidade = 0;
};
QVector<ContagemLote> LotesClassificados(const QDate& dataAbate, int empresa);
QVector<ContagemLote> LotesAClassificar(const QDate& dataAbate, int empresa);

// The station's printer row.
struct EstacaoImpressoras {
    qint64 idParametroBalanca = 0;
    int quantidade = 1;
    QString porta1;
    QString porta2;
    bool dif = false;
};
std::optional<EstacaoImpressoras> ImpressorasDaEstacao(int empresa, const QString& estacao);
void GravaPortaImpressora1(qint64 idParametroBalanca, const QString& porta);

// The badge of the carcass classified on the date whose badge part is the one given (the second
// copy's look-up); Null when there is none.
QVariant CrachaClassificadoDoDia(const QString& parte, const QDate& dataAbate, int empresa);

// True when the employee may type badges by hand.
bool PermiteDigitacaoManual(const QString& usuario);
