/*
 * Holds the quality occurrences noted for the next save, keyed by occurrence id and trimmed side,
 * and parses the command barcodes that drive them. adiciona adds a pair; in removal mode it
 * removes the pair instead, and one call always ends that mode, found or not.
 */
#include "classification/ocorrencias_pendentes.h"

std::optional<QString> OcorrenciasPendentes::adiciona(int idOcorrencia, const QString& codigo,
                                                      const QString& banda) {
    const QString lado = banda.trimmed();
    qsizetype achada = -1;
    // The last matching row wins; adiciona never lets the same id and side in twice, so at most
    // one matches.
    for (qsizetype i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].idOcorrencia == idOcorrencia && linhas_[i].banda == lado)
            achada = i;
    if (exclusao_) {
        // The mode ends before the lookup result is checked, so a failed removal also leaves
        // removal mode.
        exclusao_ = false;
        if (achada < 0)
            return QStringLiteral("Operação não permitida! Não localizado a Ocorrência %1 para a banda %2. "
                                  "Por favor verifique. ")
                .arg(codigo, lado);
        linhas_.removeAt(achada);
        return std::nullopt;
    }
    if (achada >= 0)
        return QStringLiteral("Operação não permitida! Já adicionado a ocorrência %1 para a banda %2. "
                              "Por favor verifique. ")
            .arg(codigo, lado);
    linhas_.append({idOcorrencia, lado, codigo});
    return std::nullopt;
}

// An index outside the list is ignored.
void OcorrenciasPendentes::remove(int indice) {
    if (indice >= 0 && indice < linhas_.size())
        linhas_.removeAt(indice);
}

ComandoOcorrencia interpretaComandoOcorrencia(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    // The exact commands come first, because "XF12-EX" would also pass the "F12" test below.
    if (t == QLatin1String("XF12-EX"))
        return {ComandoOcorrencia::EntraExclusao, {}};
    if (t == QLatin1String("XF12-C-EX"))
        return {ComandoOcorrencia::SaiExclusao, {}};
    // The first character is skipped. Example: "XALT+F12 105" has "ALT+F12" at 1-7, and the code
    // is read from index 9: "105".
    if (t.mid(1, 7) == QLatin1String("ALT+F12"))
        return {ComandoOcorrencia::Ocorrencia, t.mid(9).remove(QStringLiteral("\r\n")).trimmed()};
    if (t.mid(1, 3) == QLatin1String("F12")) {
        // Example: "XF12 AB" reads "AB" at 5-6; "XF12 C" is no side and chooses "A".
        const QString lado = t.mid(5, 2).trimmed();
        return {ComandoOcorrencia::Banda,
                lado == QLatin1String("A") || lado == QLatin1String("B") || lado == QLatin1String("AB")
                    ? lado
                    : QStringLiteral("A")};
    }
    return {};
}
