#pragma once

#include <QPair>
#include <QString>
#include <QVector>

class ConjuntoDados;

// JSON type of a mapped member.
enum class TJSONTipoCampo {
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
    tpMoney
};

// One entry of a field map: which query column feeds which JSON member, with which type.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, TJSONTipoCampo ATipoDoCampoJSon,
                     const QString& ANomeColunaAPI);

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A field map: (column as written in the map, entry) pairs in the order the members are sent.
using MapaCampos = QVector<QPair<QString, TDeDadosParaJSON>>;

// The maps of the operations; built once, never changed.
const MapaCampos& MapaCorrelacionamento();
const MapaCampos& MapaClassificacaoAbate();
const MapaCampos& MapaPesoResgate();
const MapaCampos& MapaAtualizaPeso();
const MapaCampos& MapaCancelaPeso();
const MapaCampos& MapaSolicitaCodigoBarras();
const MapaCampos& MapaNotasFiscaisEscala();
const MapaCampos& MapaEscalaAbate();

// The current row as a JSON object text with the map's members in order; an absent data set or one
// without a current row gives an empty text. With notasFiscais (JSON array text) a last member
// "notas_fiscais" holds it.
QString DataSetParaJSON(const ConjuntoDados* ADataSet, const MapaCampos& mapa,
                        const QString* notasFiscais = nullptr);
// Every row, first to last, as a JSON array of objects.
QString DataSetParaJSONArray(ConjuntoDados* ADataSet, const MapaCampos& mapa);
