/*
 * Drives the chronology point's screen as a small state machine. A badge or label read arrives by
 * serial packet, keyboard or manual dialog and goes through ProcessaCodigoLido to CarregaRegistro,
 * which fills the screen state e_ and moves focus to the age field. Function keys and Enter set
 * atalhoAcionado_ and call AtivaCampo, which picks the active field, refuses steps taken out of
 * order and, for F12, calls confirma. confirma revalidates the age through ValidaIdade, which sets
 * the two disqualification flags that grava uses inside one transaction. abre must run first,
 * since it loads Parametros, the slaughter date and the reader.
 */
#include "checkpoints/classificacao_cronologia.h"

#include "checkpoints/janela_cronologia.h"
#include "checkpoints/leitor_da_tela.h"
#include "checkpoints/ponto1_consultas_animal.h"
#include "checkpoints/ponto1_generos.h"
#include "checkpoints/ponto1_listas.h"
#include "checkpoints/ponto2_consultas.h"
#include "checkpoints/ponto_controle_rastreabilidade1.h"
#include "devices/codigos_campo.h"
#include "devices/leitor_serial.h"
#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/rotinas_banco.h"


namespace {
// Key codes double as field identifiers: campoAtivo, destacados and atalhoAcionado_ all hold these
// values and AtivaCampo switches on them. kSai has no case there, so it leaves no field active.
constexpr int kLimpa = CodigoCampo::ProximoAnimal;
constexpr int kSai = CodigoCampo::SomenteAtualiza;
constexpr int kCracha = CodigoCampo::F4;
constexpr int kIdade = CodigoCampo::F6;
constexpr int kGenero = CodigoCampo::F9;
constexpr int kConfirma = CodigoCampo::F12;

// A label's sequence is right-aligned in its first four characters: leading blanks belong to it.
QString semEspacosAoFim(const QString& lido) {
    QString t = lido;
    // Only trailing whitespace is removed. A label of "  12" followed by eight date digits keeps
    // its twelve characters and reads sequence 12, whereas trimming both ends would leave ten
    // characters and fail the length check in sequenciaDaEtiqueta.
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

QString texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// Whether the genus may be recorded with the band: its genus group is linked to the band or to
// no band at all.
bool generoServeIdade(const QVariant& idFaixa, const QVariant& idEspecie) {
    // True only when the species row exists and its genus has either no genero_idade rows or one
    // naming the band. An unknown species yields false, which confirma reports as an incompatible
    // age.
    return Consulta::escalar(
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM velta_pec.especie_gado e\n"
                              " WHERE e.id_especie_gado = :especie\n"
                              "   AND (NOT EXISTS (SELECT 1 FROM velta_pec.genero_idade gi\n"
                              "                     WHERE gi.id_genero = e.id_genero)\n"
                              "        OR EXISTS (SELECT 1 FROM velta_pec.genero_idade gi\n"
                              "                    WHERE gi.id_genero = e.id_genero AND gi.id_idade = :faixa)))"),
               {{QStringLiteral("especie"), idEspecie}, {QStringLiteral("faixa"), idFaixa}})
        .toBool();
}
}  // namespace

ClassificacaoCronologia::ClassificacaoCronologia(DialogosPonto1& dialogos, QObject* parent)
    : QObject(parent), dialogos_(dialogos) {}

void ClassificacaoCronologia::abre() {
    leitorTeclado().limpa();
    // The date starts as the server's date. alteraDataAbate can change it, and every record lookup
    // uses it.
    e_.dataAbate = DataHoraServidor().date();
    Parametros = CarregaParametrosCronologia(RetornaEmpresa().toInt());
    const bool cracha = Parametros.metodoIdentificaAnimalAbate == QLatin1String("C");
    e_.rotuloCracha = cracha ? QStringLiteral("Crachá") : QStringLiteral("Etiqueta");
    try {
        e_.legendaIdades = LegendaIdades();
    } catch (const std::exception&) {
        e_.legendaIdades.clear();
    }
    atalhoAcionado_ = kLimpa;
    AtivaCampo();
    e_.mensagens.escreve(cracha ? QStringLiteral("Aguardando leitura do Crachá!")
                                : QStringLiteral("Aguardando leitura da Etiqueta!"));
    // The reader is created once per instance and reused on later abre calls, so the packet
    // connection is made only once and a packet is not processed twice.
    if (!leitor_) {
        leitor_ = new LeitorSerial(this);
        connect(leitor_, &LeitorSerial::pacoteRecebido, this, [this](const QString& texto) {
            pacoteLeitor(texto);
            emit estadoMudou();
        });
    }
    // A missing or busy port leaves the reader off without a word: badges are typed then.
    e_.leitorAtivo = leitor_->aberta() || abreLeitorDaTela(*leitor_, telaLeitor(), QByteArrayLiteral("\r"));
}

void ClassificacaoCronologia::fecha() {
    if (leitor_ && leitor_->aberta())
        fechaLeitorDaTela(*leitor_, telaLeitor());
    e_.leitorAtivo = false;
}

void ClassificacaoCronologia::pacoteLeitor(const QString& texto) {
    // texto is captured by value because the queued step may run after this call returns.
    fila().executa([this, texto] { ProcessaCodigoLido(texto); });
}

void ClassificacaoCronologia::configuraLeitor() {
    if (leitor_)
        ConfiguraLeitorSerial(leitor_);
    e_.leitorAtivo = leitor_ && leitor_->aberta();
}

void ClassificacaoCronologia::LimpaRegistro() {
    // Resets everything the previous animal left: the record, both read flags, the loaded band
    // used by grava's band-change test, and the lot, animal and genus data on screen. Callers set
    // the badge text to "?" themselves.
    RegistroAbate = RegistroCronologia{};
    encontrado_ = leuCracha_ = false;
    vIdIdadeOld = 0;
    e_.limpaLote();
    e_.sexo = e_.idade = e_.raca = QString();
    e_.generos.clear();
    e_.generoSelecionado = QVariant();
}

void ClassificacaoCronologia::ProcessaCodigoLido(const QString& lido) {
    e_.mensagens.limpa();
    const QString codigo = lido.trimmed();
    e_.cracha = codigo;
    if (Parametros.metodoIdentificaAnimalAbate == QLatin1String("C")) {
        // leuCracha_ drops before the lookup so a failed read leaves confirmation disabled.
        // CarregaRegistro raises it again only on success.
        leuCracha_ = false;
        CarregaRegistro(codigo, QStringLiteral("C"), 0);
    } else if (const auto sequencia = sequenciaDaEtiqueta(semEspacosAoFim(lido))) {
        CarregaRegistro(QString(), QStringLiteral("E"), *sequencia);
    } else if (!codigo.isEmpty()) {
        e_.mensagens.escreve(QStringLiteral("Etiqueta não encontrada!"));
    }
    AtualizaBotaoConfirma();
}

void ClassificacaoCronologia::CarregaRegistro(const QString& cracha, const QString& tipo, qint64 sequencia) {
    // tipo chooses the lookup key. With "C" the badge is used and the sequence is 0; with "E" the
    // badge is empty and the sequence comes from the label.
    const auto lido = CarregaRegistroCronologia(e_.dataAbate, Parametros.defaultCompany, tipo, cracha, sequencia);
    encontrado_ = lido.has_value();
    // A miss clears any animal already shown and returns focus to the badge field.
    if (!lido) {
        LimpaRegistro();
        e_.cracha = QStringLiteral("?");
        e_.mensagens.escreve(tipo == QLatin1String("E") ? QStringLiteral("Etiqueta Não Encontrada!")
                                                         : QStringLiteral("Crachá Não Encontrado!"));
        atalhoAcionado_ = kCracha;
        e_.campoAtivo = kCracha;
        return;
    }
    RegistroAbate = *lido;
    const RegistroCronologia& r = RegistroAbate;
    // The band as loaded is kept so that grava deletes earlier chronology anomalies only when the
    // inspector changed it.
    vIdIdadeOld = r.idade.idFaixa;
    e_.numeroLote = texto(r.numeroLoteAbate);
    e_.sequenciaLote = texto(r.sequenciaLote);
    // Shows position and lot size: ordemNoLote 3 in a lot of 20 gives "3 - 20".
    e_.quantidade = QStringLiteral("%1 - %2").arg(r.ordemNoLote).arg(r.quantidadeCbLote);
    e_.procedencia = r.destino.siglaDestinoAbate;
    e_.seqAbate = texto(r.sequenciaAbate);
    e_.sexo = r.sexo;
    e_.raca = r.descricaoRaca;
    e_.idade = texto(r.idade.codigoFaixa);
    carregaGeneros();
    e_.mensagens.escreve(QStringLiteral("Por Favor informe a Idade!"));
    leuCracha_ = true;
    atalhoAcionado_ = kIdade;
    e_.campoAtivo = kIdade;
}

// The genus list of the lot's purchase order (any genus when the company slaughters genera not
// negotiated) for the record's sex and the band on screen; the genus held stays chosen when the
// list has it, otherwise the first one is.
void ClassificacaoCronologia::carregaGeneros() {
    LimpaClausulaIn(kChaveGenerosDaIdade);
    CarregaGenerosPorIdade(RegistroAbate.idade.idFaixa, 0);
    e_.generos = Generos(RegistroAbate.idLoteAbate, RegistroAbate.sexo, Parametros.defaultCompany,
                         Parametros.abate_genero_nao_negociado);
    const QVariant atual = RegistroAbate.idEspecie;
    auto tem = [&](const QVariant& id) {
        // A null id never matches, and ids compare as integers, so a variant holding "7" matches
        // an option with id 7.
        return std::any_of(e_.generos.cbegin(), e_.generos.cend(),
                           [&](const OpcaoLista& o) { return !id.isNull() && o.id.toInt() == id.toInt(); });
    };
    // A null genus, or one missing from the list, is replaced by the first option. An empty list
    // leaves no genus, and confirma then skips the band compatibility check.
    if (!tem(atual))
        RegistroAbate.idEspecie = e_.generos.isEmpty() ? QVariant() : e_.generos.first().id;
    e_.generoSelecionado = RegistroAbate.idEspecie;
}

void ClassificacaoCronologia::escolheGenero(const QVariant& id) {
    RegistroAbate.idEspecie = id;
    e_.generoSelecionado = id;
}

void ClassificacaoCronologia::AtivaCampo() {
    e_.campoAtivo = 0;
    e_.mensagens.mensagemVermelha = false;
    switch (atalhoAcionado_) {
    case kLimpa:
        atalhoAcionado_ = kCracha;
        LimpaRegistro();
        e_.cracha = QStringLiteral("?");
        e_.campoAtivo = kCracha;
        break;
    case kCracha:
        e_.campoAtivo = kCracha;
        // With no record, an empty message replaces the waiting prompt. Otherwise the prompt
        // follows the identification method, and a method that is neither "C" nor "E" writes
        // nothing.
        if (!encontrado_)
            e_.mensagens.escreve(QString(), true);
        else if (Parametros.metodoIdentificaAnimalAbate == QLatin1String("C"))
            e_.mensagens.escreve(QStringLiteral("Aguardando Leitura do CRACHÁ!"));
        else if (Parametros.metodoIdentificaAnimalAbate == QLatin1String("E"))
            e_.mensagens.escreve(QStringLiteral("Aguardando Leitura da Etiqueta!"));
        break;
    case kIdade:
        // In badge mode, typing over the badge after a read clears leuCracha_, so the age is
        // refused until the badge is read again. Without a record the age field simply does not
        // become active.
        if (Parametros.metodoIdentificaAnimalAbate == QLatin1String("C") && !leuCracha_ && encontrado_) {
            recusa(QStringLiteral("É necessário LER O CRACHÁ antes !"), kCracha);
            e_.campoAtivo = kCracha;
        } else if (encontrado_) {
            e_.campoAtivo = kIdade;
        }
        break;
    case kGenero:
        // After a refusal atalhoAcionado_ is kIdade but campoAtivo stays 0, so no field is active
        // until another key is pressed.
        if (e_.idade.trimmed().isEmpty()) {
            recusa(QStringLiteral("É necessário informar a Idade antes !"), kIdade);
        } else if (!IdadeCadastrada(e_.idade.trimmed())) {
            recusa(QStringLiteral("IDADE informada não cadastrada!!"), kIdade);
        } else {
            // The band is stored before the genera reload so carregaGeneros sees the new band.
            ValidaIdade();
            carregaGeneros();
            e_.mensagens.limpa();
            e_.campoAtivo = kGenero;
        }
        break;
    default:
        break;
    }
    AtualizaBotaoConfirma();
    // F12 has no case of its own; it reaches confirma only here, after the highlighted keys are
    // refreshed.
    if (atalhoAcionado_ == kConfirma)
        confirma();
}

void ClassificacaoCronologia::AtualizaBotaoConfirma() {
    // Confirmation needs a record and a badge read. F12 is highlighted as soon as any age is typed
    // for a record, even one not yet validated.
    e_.confirmaHabilitado = encontrado_ && leuCracha_;
    e_.destacados.clear();
    // kLimpa has no field of its own, so the badge key stands in for it.
    e_.destacados.insert(atalhoAcionado_ == kLimpa ? kCracha : atalhoAcionado_);
    if (encontrado_ && !e_.idade.trimmed().isEmpty())
        e_.destacados.insert(kConfirma);
}

void ClassificacaoCronologia::teclaFuncao(int codigo) {
    // Leaving the age field by any key first stores the typed code as a band. F6 pressed again in
    // that field becomes kSai, which leaves no field active.
    if (e_.campoAtivo == kIdade) {
        ValidaIdade();
        if (codigo == kIdade)
            codigo = kSai;
    }
    atalhoAcionado_ = codigo;
    AtivaCampo();
}

void ClassificacaoCronologia::textoDigitado(int campo, const QString& texto) {
    if (campo == kCracha) {
        e_.cracha = texto;
        // A typed badge must be processed again by Enter before the age or a confirmation is
        // accepted.
        leuCracha_ = false;
    } else if (campo == kIdade) {
        e_.idade = semLetras(texto);
    }
}

void ClassificacaoCronologia::enterNoCampo(int campo) {
    if (campo == kCracha) {
        const QString lido = e_.cracha.trimmed();
        // The "?" placeholder set after a clear or a miss is not looked up, and Enter here never
        // changes the active field itself.
        if (!lido.isEmpty() && lido != QLatin1String("?"))
            ProcessaCodigoLido(lido);
        return;
    }
    if (campo == kIdade)
        ValidaIdade();
    atalhoAcionado_ = kSai;
    AtivaCampo();
}

void ClassificacaoCronologia::codigoBarrasManual() {
    if (const auto lido = pedeCodigoBarrasManual(dialogos_))
        ProcessaCodigoLido(*lido);
}

void ClassificacaoCronologia::alteraDataAbate() {
    if (const auto data = pedeDataAbate(dialogos_))
        e_.dataAbate = data->isValid() ? *data : DataHoraServidor().date();
}

// The band typed, the age anomaly against the DIA and the chronology window (no tolerance here).
void ClassificacaoCronologia::ValidaIdade() {
    TIdadePonto2& idade = RegistroAbate.idade;
    const QString codigo = e_.idade.trimmed();
    // An empty or unknown code leaves the band and both of its month limits null, and confirma
    // then refuses.
    idade.codigoFaixa = codigo.isEmpty() ? QVariant() : QVariant(codigo);
    const auto faixa = FaixaIdadePorCodigo(codigo);
    idade.idFaixa = faixa ? faixa->idFaixa : QVariant();
    idade.faixaInicial = faixa ? faixa->mesesInicio : QVariant();
    idade.faixaFinal = faixa ? faixa->mesesFim : QVariant();

    const RegistroCronologia& r = RegistroAbate;
    idadeDesclassificada_ = false;
    if (!r.idDIA.isNull() && valeNumero(Parametros.modoDesclassificacaoRastreab, 2)) {
        if (valeNumero(Parametros.utiliza_tolerancia_descl_idade, 0)) {
            // Without tolerance the band must equal the DIA's band exactly, and a null on either
            // side counts as a mismatch.
            idadeDesclassificada_ = idade.idFaixa.isNull() || r.faixaDIA.isNull() ||
                                    idade.idFaixa.toInt() != r.faixaDIA.toInt();
        } else {
            const int tol = Parametros.tolerancia_mes;
            // The DIA's months must fall in the band widened by tolerancia_mes on each side. With
            // band 13–24 and tolerance 2, months 11 to 26 pass and 27 disqualifies. A null band
            // disqualifies, but a DIA without months does not.
            idadeDesclassificada_ =
                idade.idFaixa.isNull() ||
                (!r.mesesDIA.isNull() && (r.mesesDIA.toInt() < idade.faixaInicial.toInt() - tol ||
                                          r.mesesDIA.toInt() > idade.faixaFinal.toInt() + tol));
        }
    }
    const TDestinoCronologia& d = r.destino;
    cronologiaDesclassificada_ =
        Parametros.ponto_desclass_cronologia == QLatin1String("CRO") && d.exigenciaCronologia == 1 &&
        !d.motivoDesclassCronologia.isEmpty() &&
        foraDaJanelaCronologia(idade.faixaFinal, d.mesMinimoCronologia, d.mesMaximoCronologia, 0);
}

bool ClassificacaoCronologia::recusa(const QString& mensagem, int atalho) {
    e_.mensagens.escreve(mensagem);
    atalhoAcionado_ = atalho;
    return false;
}

void ClassificacaoCronologia::confirma() {
    if (!encontrado_ || !leuCracha_) {
        recusa(Parametros.metodoIdentificaAnimalAbate == QLatin1String("C")
                   ? QStringLiteral("Informe o CRACHÁ para poder CONFIRMAR!")
                   : QStringLiteral("Informe a Etiqueta para poder CONFIRMAR!"),
               kCracha);
        e_.campoAtivo = kCracha;
        AtualizaBotaoConfirma();
        return;
    }
    // Revalidates so the band and both flags match the age text at this moment, however F12 was
    // reached.
    ValidaIdade();
    const RegistroCronologia& r = RegistroAbate;
    QString refusal;
    if (r.idade.idFaixa.isNull())
        refusal = e_.idade.trimmed().isEmpty() ? QStringLiteral("Informe a IDADE para poder CONFIRMAR!")
                                               : QStringLiteral("Idade não Cadastrada no Sistema!");
    else if (!r.idEspecie.isNull() && !generoServeIdade(r.idade.idFaixa, r.idEspecie))
        refusal = QStringLiteral("Idade não compatível ao Gênero informado!");
    if (!refusal.isEmpty()) {
        recusa(refusal, kIdade);
        e_.campoAtivo = kIdade;
        AtualizaBotaoConfirma();
        return;
    }
    // The record is cleared after grava even when saving failed and a warning dialog was shown.
    grava();
    atalhoAcionado_ = kLimpa;
    // AtivaCampo resets the message colour, so the message grava left is saved and restored around
    // it.
    const LinhasMensagem mensagem = e_.mensagens;
    AtivaCampo();
    e_.mensagens = mensagem;
}

void ClassificacaoCronologia::grava() {
    const RegistroCronologia& r = RegistroAbate;
    const TDestinoCronologia& d = r.destino;
    // The motive check and the motive chain are both resolved before the transaction opens. The
    // chain is walked only when the window was failed.
    const bool cronologiaValida = MotivoDesclassifica(d.motivoDesclassCronologia, d.siglaDestinoAbate);
    QString motivo;
    if (cronologiaDesclassificada_)
        motivo = BuscaMotivoCronologia(d.motivoDesclassCronologia, d.idDestinoAbate, r.idRegistroAbate,
                                       r.idade.faixaFinal);
    try {
        Transacao transacao;
        Consulta atualiza(QStringLiteral(
            "UPDATE velta_pec.registro_abate\n"
            "   SET id_idade = :idade, id_idade_ponto1 = coalesce(id_idade_ponto1, id_idade),\n"
            "       ultimo_ponto_atualizado = 'CRO', data_cronologia = localtimestamp(0),\n"
            "       usuario_cronologia = :usuario, id_especie = :especie\n"
            " WHERE id_registro_abate = :id"));
        atualiza.param(QStringLiteral("idade"), r.idade.idFaixa)
            .param(QStringLiteral("usuario"), RetornaUsuario())
            .param(QStringLiteral("especie"), r.idEspecie)
            .param(QStringLiteral("id"), r.idRegistroAbate)
            .executa();
        if (!r.idDIA.isNull()) {
            // The DIA anomaly is deleted and then rewritten when it applies, so each confirmation
            // leaves only the latest evaluation.
            Consulta apaga(QStringLiteral("DELETE FROM velta_pec.historico_anomalia\n"
                                          " WHERE id_registro_abate = :id AND motivo_desclassificacao = 'I#D.I.A.'"));
            apaga.param(QStringLiteral("id"), r.idRegistroAbate).executa();
            if (idadeDesclassificada_)
                GravaDesclassificacaoCronologia(r.idRegistroAbate, QStringLiteral("I#D.I.A."));
        }
        // Runs only when the band differs from the one loaded. It removes anomalies of this point,
        // or of no point, whose motive is any active chronology destination's motive, not only
        // this destination's.
        if (r.idade.idFaixa != vIdIdadeOld) {
            Consulta apaga(QStringLiteral(
                "DELETE FROM velta_pec.historico_anomalia h\n"
                " WHERE h.id_registro_abate = :id AND coalesce(h.ponto_controle, 'CRO') = 'CRO'\n"
                "   AND h.motivo_desclassificacao IN (SELECT d.motivo_desclass_cronologia\n"
                "         FROM velta_pec.destino_abate d WHERE d.exigencia_cronologia = 1 AND d.ativo = 1)"));
            apaga.param(QStringLiteral("id"), r.idRegistroAbate).executa();
        }
        // The anomaly is written only when the window failed and MotivoDesclassifica accepted the
        // destination's motive. The motive recorded is the end of the chain BuscaMotivoCronologia
        // walked.
        if (cronologiaValida && cronologiaDesclassificada_)
            GravaDesclassificacaoCronologia(r.idRegistroAbate, motivo);
        // Commits only after every statement has run. An exception from any of them skips the
        // commit and reaches the warning below.
        transacao.confirma();
        e_.mensagens.escreve(Parametros.metodoIdentificaAnimalAbate == QLatin1String("C")
                                 ? QStringLiteral("Aguardando Leitura do Crachá!")
                                 : QStringLiteral("Aguardando Leitura da Etiqueta"));
    } catch (const std::exception& e) {
        dialogos().aviso(QStringLiteral("Problemas ao salvar dados.\r") + QString::fromUtf8(e.what()),
                         QStringLiteral(".:: Advertência ::."));
    }
}
