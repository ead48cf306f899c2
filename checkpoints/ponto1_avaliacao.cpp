/*
 * Evaluates the first checkpoint's anomaly items on a TRegistroAbate. ValidaMotivosDestino
 * decides, for the lot's destination, which items disqualify and which classification form
 * applies. The Valida functions store the typed value and then call the matching Avalia, which
 * callers that already hold the data can also call directly. The record's anomalies carry state
 * between calls. In the flip branches the new value depends on the previous one, so each extra
 * evaluation toggles the item.
 */
#include "checkpoints/ponto1_avaliacao.h"

#include <QPair>

#include "checkpoints/ponto1_generos.h"
#include "module/rotinas_banco.h"

namespace {
// A value of the animal differs from the document's when the document has one and the animal's is
// missing or another.
bool difereDoDocumento(const QVariant& doAnimal, const QVariant& doDocumento) {
    // Example: with document 7, an animal value of Null or 8 differs. A Null document never
    // differs, whatever the animal holds.
    if (doDocumento.isNull())
        return false;
    return doAnimal.isNull() || doAnimal.toLongLong() != doDocumento.toLongLong();
}

// Both Null and 0 count as off, and any other integer counts as on.
bool ligado(const QVariant& parametro) {
    return !parametro.isNull() && parametro.toInt() != 0;
}

const QString kSexoMacho = QStringLiteral("M");
const QString kSexoFemea = QStringLiteral("F");
}  // namespace

// Only these five motives are fixed here; the chronology motive comes from the destination in
// ValidaMotivosDestino.
void DefineMotivosAnomalias(TAnomalia& anomalias) {
    anomalias.DIA.siglaMotivo = QStringLiteral("B#D.I.A.");
    anomalias.sexo.siglaMotivo = QStringLiteral("S#D.I.A.");
    anomalias.idade.siglaMotivo = QStringLiteral("I#D.I.A.");
    anomalias.raca.siglaMotivo = QStringLiteral("R#D.I.A.");
    anomalias.sexoRecebimento.siglaMotivo = QStringLiteral("S#RECEB");
}

void ValidaMotivosDestino(TRegistroAbate& registro) {
    TAnomalia& a = registro.anomalias;
    a.validarPreAbate = true;
    // Every item starts as not disqualifying, so a lot without a destination keeps none from an
    // earlier load.
    for (TAnomaliaItem* item :
         {&a.DIA, &a.sexo, &a.sexoRecebimento, &a.idade, &a.raca, &a.cronologia})
        item->validar = false;
    const QString& destino = registro.destino.siglaDestinoAbate;
    if (registro.temLote() && !destino.isEmpty()) {
        // Each item is paired with its motive code; the chronology item takes the destination's
        // motive, which may be empty.
        const QList<QPair<TAnomaliaItem*, QString>> itens{
            {&a.DIA, a.DIA.siglaMotivo},
            {&a.sexo, a.sexo.siglaMotivo},
            {&a.sexoRecebimento, a.sexoRecebimento.siglaMotivo},
            {&a.idade, a.idade.siglaMotivo},
            {&a.raca, a.raca.siglaMotivo},
            {&a.cronologia, registro.destino.motivoDesclassCronologia}};
        // Only non-empty codes go to the query, and an item with an empty code stays off.
        QStringList motivos;
        for (const auto& [item, motivo] : itens)
            if (!motivo.isEmpty())
                motivos << motivo;
        // All codes are checked in one query. A code with no rule, or a rule with a Null
        // desclassifica, leaves its item off through value_or(false).
        const RegrasMotivos regras = CarregaRegrasMotivos(motivos, destino);
        for (const auto& [item, motivo] : itens)
            item->validar = !motivo.isEmpty() && regras.value(motivo).desclassifica.value_or(false);
    }
    // Example: the form is "DIA" when B#D.I.A. disqualifies for the destination, and "GTA"
    // otherwise, including when there is no lot or no destination.
    a.formaClassificacao = a.DIA.validar ? QStringLiteral("DIA") : QStringLiteral("GTA");
}

// The DIA's sex is copied as trimmed text; the band id, code, months and the whole breed are
// copied too. faixaInicial and faixaFinal are left as they are.
void AssumeDadosDoDia(TRegistroAbate& registro) {
    const TDia& dia = registro.DIA;
    registro.sexo = dia.sexo.toString().trimmed();
    registro.idade.idFaixa = dia.idade.idFaixa;
    registro.idade.codigoFaixa = dia.idade.codigoFaixa;
    registro.idade.meses = dia.idade.meses;
    registro.raca = dia.Raca;
}

// Example: a GTA with 10 males and 10 already counted gives 10 < 11, so the eleventh male exceeds.
// A sex other than "M" or "F" never exceeds.
bool SexoExcede(const TGta& gta, const QString& sexo, const ContagemSexo& abatidos) {
    if (sexo == kSexoMacho)
        return gta.qtdMacho < abatidos.machos + 1;
    if (sexo == kSexoFemea)
        return gta.qtdFemea < abatidos.femeas + 1;
    return false;
}

bool SexoExcedeGta(const TRegistroAbate& registro) {
    return SexoExcede(registro.Gta, registro.sexo, AnimaisAbatidosPorSexo(registro.idLoteAbate));
}

void AvaliaSexo(TRegistroAbate& registro, const TParametros& parametros,
                const ContagemSexo& abatidos) {
    TAnomalia& a = registro.anomalias;
    // Under any form other than "DIA", the GTA count decides.
    if (a.formaClassificacao != QLatin1String("DIA")) {
        a.sexo.desclassificado = SexoExcede(registro.Gta, registro.sexo, abatidos);
    } else if (parametros.modoComparacao()) {
        // In comparison mode a Null DIA sex never disqualifies; otherwise the typed sex must equal
        // the DIA's trimmed sex.
        const QVariant& doDia = registro.DIA.sexo;
        a.sexo.desclassificado = !doDia.isNull() && registro.sexo != doDia.toString().trimmed();
    } else {
        // Outside comparison mode the previous value is inverted, so two calls restore it.
        a.sexo.desclassificado = !a.sexo.desclassificado;
    }
    // The reception count is checked only when there is no DIA, and only for "M" or "F"; for any
    // other sex the previous value stays.
    if (registro.DIA.idDIA.isNull()) {
        if (registro.sexo == kSexoMacho)
            a.sexoRecebimento.desclassificado = registro.qtdeMachoRecebimento < abatidos.machos + 1;
        else if (registro.sexo == kSexoFemea)
            a.sexoRecebimento.desclassificado = registro.qtdeFemeaRecebimento < abatidos.femeas + 1;
    }
}

void ValidaSexo(TRegistroAbate& registro, const TParametros& parametros,
                const QString& sexoDigitado) {
    registro.sexo = sexoDigitado.trimmed();
    // The database is counted only when AvaliaSexo will read the counts, which happens under the
    // GTA form or without a DIA. Otherwise an empty ContagemSexo is passed.
    const bool precisaContagem = registro.anomalias.formaClassificacao != QLatin1String("DIA") ||
                                 registro.DIA.idDIA.isNull();
    AvaliaSexo(registro, parametros,
               precisaContagem ? AnimaisAbatidosPorSexo(registro.idLoteAbate) : ContagemSexo{});
}

void BuscaIdadeInformada(TRegistroAbate& registro, const QString& idadeDigitada) {
    TIdade& idade = registro.idade;
    const QString codigo = idadeDigitada.trimmed();
    // A blank entry leaves the code Null. A non-blank code is kept even when no band matches,
    // while the id and month bounds are cleared first so no stale band survives.
    idade.codigoFaixa = codigo.isEmpty() ? QVariant() : QVariant(codigo);
    idade.idFaixa = idade.faixaInicial = idade.faixaFinal = QVariant();
    const auto faixa = FaixaIdadePorCodigo(codigo);
    if (faixa) {
        idade.idFaixa = faixa->idFaixa;
        // The stored code becomes the band's integer code from the database, replacing the typed
        // text.
        idade.codigoFaixa = faixa->codigoFaixa;
        idade.faixaInicial = faixa->mesesInicio;
        idade.faixaFinal = faixa->mesesFim;
    }
    // The genera filter is cleared for every entry and loaded again only when the band exists.
    LimpaClausulaIn(kChaveGenerosDaIdade);
    if (faixa)
        CarregaGenerosPorIdade(faixa->idFaixa, 0);
}

void AvaliaIdade(TRegistroAbate& registro, const TParametros& parametros) {
    TAnomalia& a = registro.anomalias;
    const TIdade& idade = registro.idade;
    if (!parametros.modoComparacao()) {
        a.idade.desclassificado = !a.idade.desclassificado;
    } else if (ligado(parametros.utiliza_tolerancia_descl_idade)) {
        // Under the tolerance rule, unknown months or an unknown band bound count as outside.
        const bool conhecida =
            !idade.meses.isNull() && !idade.faixaInicial.isNull() && !idade.faixaFinal.isNull();
        const qint64 meses = idade.meses.toLongLong();
        // Example: band 12 to 24 with tolerance 2 accepts DIA months 10 to 26. A value of 27
        // disqualifies, but only when the DIA has a band.
        const bool dentro = conhecida &&
                            meses >= idade.faixaInicial.toLongLong() - parametros.tolerancia_mes &&
                            meses <= idade.faixaFinal.toLongLong() + parametros.tolerancia_mes;
        a.idade.desclassificado = !dentro && !registro.DIA.idade.idFaixa.isNull();
    } else {
        // Without the tolerance, the typed band id is compared with the DIA's; a DIA without a
        // band never disqualifies.
        a.idade.desclassificado = difereDoDocumento(idade.idFaixa, registro.DIA.idade.idFaixa);
    }

    const TDestino& destino = registro.destino;
    // Chronology is set only when the parameter is "CAL" and the destination requires it with a
    // motive; otherwise the item keeps its value. Example: with a maximum of 30, a band starting
    // at 30 exceeds and one starting at 29 does not, which clears the motive.
    if (parametros.ponto_desclass_cronologia == QLatin1String("CAL") &&
        destino.exigenciaCronologia == 1 && !destino.motivoDesclassCronologia.isEmpty()) {
        // A band or maximum month that is not known cannot be said to exceed the maximum.
        const bool excede =
            !idade.faixaInicial.isNull() && !destino.mesMaximoCronologia.isNull() &&
            idade.faixaInicial.toLongLong() >= destino.mesMaximoCronologia.toLongLong();
        a.cronologia.desclassificado = excede;
        a.cronologia.siglaMotivo = excede ? destino.motivoDesclassCronologia : QString();
    }
}

void ValidaIdade(TRegistroAbate& registro, const TParametros& parametros,
                 const QString& idadeDigitada) {
    BuscaIdadeInformada(registro, idadeDigitada);
    AvaliaIdade(registro, parametros);
}

void AvaliaRaca(TRegistroAbate& registro, const TParametros& parametros) {
    TAnomaliaItem& raca = registro.anomalias.raca;
    // The same flip rule applies outside comparison mode. In comparison mode the breed differs
    // only when the DIA has one.
    if (parametros.modoComparacao())
        raca.desclassificado = difereDoDocumento(registro.raca.idRaca, registro.DIA.Raca.idRaca);
    else
        raca.desclassificado = !raca.desclassificado;
}

void ValidaRaca(TRegistroAbate& registro, const TParametros& parametros,
                const TRaca& racaEscolhida) {
    registro.raca = racaEscolhida;
    AvaliaRaca(registro, parametros);
    // The line is looked up after the evaluation and does not depend on its result.
    BuscaLinhaAbate(registro);
}

void BuscaLinhaAbate(TRegistroAbate& registro) {
    const QVariant linha = LinhaAbateDaRaca(registro.raca.idRaca);
    // A Null answer keeps the current line.
    if (!linha.isNull())
        registro.idLinhaAbate = linha;
}

bool ConfereIdadeDoGenero(TRegistroAbate& registro) {
    // Without a chosen genus, any band is accepted.
    if (registro.especie.idEspecieGado.isNull())
        return true;
    if (GeneroAdmiteIdade(registro.idade.idFaixa, registro.especie.idEspecieGado))
        return true;
    // On rejection only the band's code and id are cleared; months and bounds stay.
    registro.idade.codigoFaixa = QVariant();
    registro.idade.idFaixa = QVariant();
    return false;
}

void RetiraGeneroForaDaLista(TRegistroAbate& registro, const QVector<OpcaoLista>& generos) {
    const QVariant& atual = registro.especie.idEspecieGado;
    // A Null or non-positive id means no genus is chosen, so there is nothing to remove.
    if (atual.isNull() || atual.toLongLong() <= 0)
        return;
    for (const OpcaoLista& genero : generos)
        if (genero.id.toLongLong() == atual.toLongLong())
            return;
    // A genus missing from the offered options resets the whole species value to its default.
    registro.especie = TEspecieGado{};
}
