/*
 * Builds a subset TrueType program and the PDF objects for a font that report pages draw with.
 * `cria` reads the head, hhea, maxp, hmtx, loca and glyf tables, rejects fonts whose tables are
 * too short, and precomputes each glyph's width in thousandths of an em. `usa` and `mapeia` then
 * record which glyphs were drawn and which character each stands for. `grava` writes the Type 0
 * font, its CIDFontType2 descendant, the descriptor, the program built by `programa` and a
 * ToUnicode map, so it must run after all text has been marked. Glyph numbers are kept unchanged
 * in the subset, which lets the CID-to-GID map be Identity.
 */
#include "reports/fonte_pdf.h"

#include "reports/escritor_pdf.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <map>

namespace {
// Big-endian read that yields 0 instead of reading past the end, so a short or missing table reads
// as zeros; `cria` rejects such fonts by their sizes before relying on these reads.
quint16 u16(const QByteArray& t, qsizetype i) {
    return i + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + i) : 0;
}
qint16 s16(const QByteArray& t, qsizetype i) { return static_cast<qint16>(u16(t, i)); }
quint32 u32(const QByteArray& t, qsizetype i) {
    return i + 4 <= t.size() ? qFromBigEndian<quint32>(t.constData() + i) : 0;
}
// Unchecked writes: the caller must already have sized the array to hold the bytes.
void poe16(QByteArray& t, qsizetype i, quint16 v) { qToBigEndian(v, t.data() + i); }
void poe32(QByteArray& t, qsizetype i, quint32 v) { qToBigEndian(v, t.data() + i); }
void acrescenta32(QByteArray& t, quint32 v) {
    t.resize(t.size() + 4);
    poe32(t, t.size() - 4, v);
}

// Sum of the table as big-endian 32-bit words, the last word padded with zeros: bytes 01 02 03 04
// 05 give the words 0x01020304 and 0x05000000. The unsigned sum wraps on overflow.
quint32 somaTabela(const QByteArray& t) {
    quint32 soma = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 palavra = 0;
        for (int k = 0; k < 4; ++k)
            palavra = (palavra << 8) | (i + k < t.size() ? static_cast<quint8>(t[i + k]) : 0);
        soma += palavra;
    }
    return soma;
}

// The glyphs a composite glyph is made of.
std::vector<quint16> componentes(const QByteArray& glifo) {
    std::vector<quint16> lista;
    // Only a glyph whose first signed 16-bit value is negative is composite; simple glyphs and
    // data shorter than the 10-byte header give an empty list.
    if (glifo.size() < 10 || s16(glifo, 0) >= 0)
        return lista;
    constexpr quint16 argumentosEmPalavras = 0x0001, escala = 0x0008, maisComponentes = 0x0020,
                      escalaXY = 0x0040, matriz = 0x0080;
    // Each component record holds its flags and glyph number, then two arguments of one or two
    // bytes each, then an optional scale of one, two or four 16-bit values.
    qsizetype i = 10;
    quint16 marcas = 0;
    do {
        // A truncated record ends the list instead of reading past the glyph.
        if (i + 4 > glifo.size())
            break;
        marcas = u16(glifo, i);
        lista.push_back(u16(glifo, i + 2));
        // With word arguments and an x/y scale, a record takes 4 + 4 + 4 = 12 bytes.
        i += 4 + ((marcas & argumentosEmPalavras) ? 4 : 2);
        if (marcas & escala)
            i += 2;
        else if (marcas & escalaXY)
            i += 4;
        else if (marcas & matriz)
            i += 8;
    } while (marcas & maisComponentes);
    return lista;
}

// Lowercase hex padded to four digits: 0x41 gives 0041; larger values keep all their digits.
QByteArray hex4(quint32 v) { return QByteArray::number(v, 16).rightJustified(4, '0'); }

// Letters, digits and hyphens only: the name goes into the file as a PDF name.
QByteArray nomePostScript(const QRawFont& f) {
    QString nome = f.familyName();
    const QString estilo = f.styleName();
    // Regular and Book add nothing to the name; family Sans with style Bold Italic becomes
    // Sans-Bold Italic, and the filter below then drops the space, giving Sans-BoldItalic.
    if (!estilo.isEmpty() && estilo != QLatin1String("Regular") && estilo != QLatin1String("Book"))
        nome += QLatin1Char('-') + estilo;
    QByteArray limpo;
    for (const QChar c : nome) {
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-'))
            limpo += static_cast<char>(c.unicode());
    }
    // A name the filter leaves empty falls back to a fixed one, so the PDF name is never bare.
    return limpo.isEmpty() ? QByteArray("Fonte") : limpo;
}
}  // namespace

std::unique_ptr<FontePdf> FontePdf::cria(const QRawFont& fonte, const QByteArray& marca) {
    std::unique_ptr<FontePdf> f(new FontePdf);
    f->fonte_ = fonte;
    f->head_ = fonte.fontTable("head");
    f->hhea_ = fonte.fontTable("hhea");
    f->maxp_ = fonte.fontTable("maxp");
    f->hmtx_ = fonte.fontTable("hmtx");
    f->loca_ = fonte.fontTable("loca");
    f->glyf_ = fonte.fontTable("glyf");
    const int glifos = u16(f->maxp_, 4);
    const int metricas = u16(f->hhea_, 34);
    // Byte size of one loca entry: 4 when head marks long offsets, 2 otherwise.
    const int largo = s16(f->head_, 50) ? 4 : 2;
    f->unidades_ = u16(f->head_, 18);
    // Each table is checked to be long enough for every index used later, so reads of hmtx and
    // loca stay in range for every glyph.
    if (f->head_.size() < 54 || f->hhea_.size() < 36 || f->glyf_.isEmpty() || glifos == 0 || metricas == 0 ||
        metricas > glifos || f->unidades_ == 0 || f->hmtx_.size() < metricas * 4 ||
        f->loca_.size() < (glifos + 1) * largo)
        return nullptr;
    // Tag, '+' and name, the usual form of a subset font's name.
    f->nome_ = marca + '+' + nomePostScript(fonte);
    f->larguras_.resize(glifos);
    for (int g = 0; g < glifos; ++g) {
        // Glyphs past the last long metric share its advance, hence the clamp to metricas - 1. An
        // advance of 1024 in a 2048-unit font gives a width of 500.
        const quint16 avanco = u16(f->hmtx_, 4 * std::min(g, metricas - 1));
        f->larguras_[g] = static_cast<int>(std::lround(avanco * 1000.0 / f->unidades_));
    }
    f->usados_.assign(glifos, false);
    // Glyph 0 is always kept, so the subset has its missing-glyph outline.
    f->usados_[0] = true;
    f->caracteres_.assign(glifos, 0);
    return f;
}

void FontePdf::mapeia(const QString& texto) {
    for (const char32_t c : texto.toUcs4()) {
        const QString um = QString::fromUcs4(&c, 1);
        quint32 glifo = 0;
        int n = 1;
        // Each code point is looked up alone; only the first character seen for a glyph is kept,
        // and glyph 0, out-of-range glyphs and characters that do not give exactly one glyph are
        // skipped.
        if (fonte_.glyphIndexesForChars(um.constData(), um.size(), &glifo, &n) && n == 1 && glifo > 0 &&
            glifo < caracteres_.size() && !caracteres_[glifo])
            caracteres_[glifo] = c;
    }
}

QByteArray FontePdf::programa() const {
    const int glifos = static_cast<int>(usados_.size());
    const bool largo = s16(head_, 50) != 0;
    // Short loca entries store half the offset, hence the doubling.
    const auto inicio = [&](int g) -> qsizetype { return largo ? u32(loca_, 4 * g) : 2 * u16(loca_, 2 * g); };
    const auto glifo = [&](int g) {
        const qsizetype a = inicio(g), b = inicio(g + 1);
        // An entry whose end is not past its start, or that runs past glyf, yields an empty glyph.
        return b > a && b <= glyf_.size() ? glyf_.mid(a, b - a) : QByteArray();
    };

    // The used glyphs and the parts of the composite ones; the others are left empty, so that
    // every glyph keeps its number.
    std::vector<bool> inclui = usados_;
    std::vector<int> pendentes;
    for (int g = 0; g < glifos; ++g) {
        if (inclui[g])
            pendentes.push_back(g);
    }
    // Components of components are queued too; a glyph already included is never queued again, so
    // cycles end.
    while (!pendentes.empty()) {
        const int g = pendentes.back();
        pendentes.pop_back();
        for (const quint16 c : componentes(glifo(g))) {
            if (c < glifos && !inclui[c]) {
                inclui[c] = true;
                pendentes.push_back(c);
            }
        }
    }
    QByteArray glyf, loca;
    for (int g = 0; g < glifos; ++g) {
        // The new loca always uses 4-byte offsets, one per glyph plus the final end; an excluded
        // glyph gets equal start and end, which means no outline.
        acrescenta32(loca, glyf.size());
        if (inclui[g]) {
            glyf += glifo(g);
            // Each glyph is padded to a multiple of 4 bytes, keeping every offset aligned.
            glyf.append((4 - glyf.size() % 4) % 4, '\0');
        }
    }
    acrescenta32(loca, glyf.size());

    QByteArray head = head_;
    poe32(head, 8, 0);  // checksum adjustment, set below
    poe16(head, 50, 1);  // long offsets
    // The map keeps the tables sorted by tag, the order the directory is written in. hhea, hmtx
    // and maxp are copied unchanged, which is sound because glyph numbers do not move.
    std::map<QByteArray, QByteArray> tabelas{{"glyf", glyf}, {"head", head}, {"hhea", hhea_},
                                             {"hmtx", hmtx_}, {"loca", loca},  {"maxp", maxp_}};
    // The hinting tables are carried over when the font has them.
    for (const char* tag : {"cvt ", "fpgm", "prep"}) {
        const QByteArray t = fonte_.fontTable(tag);
        if (!t.isEmpty())
            tabelas[tag] = t;
    }

    const quint16 n = static_cast<quint16>(tabelas.size());
    // Largest power of two not above n, for the directory's search fields: with 7 tables potencia
    // is 4, expoente 2, searchRange 64 and rangeShift 112 - 64 = 48.
    quint16 potencia = 1, expoente = 0;
    while (potencia * 2 <= n) {
        potencia *= 2;
        ++expoente;
    }
    // A 12-byte header plus one 16-byte record per table, filled in while the tables are appended.
    QByteArray arquivo(12 + 16 * n, '\0');
    poe32(arquivo, 0, 0x00010000);
    poe16(arquivo, 4, n);
    poe16(arquivo, 6, potencia * 16);
    poe16(arquivo, 8, expoente);
    poe16(arquivo, 10, n * 16 - potencia * 16);
    qsizetype entrada = 12, posicaoHead = 0;
    for (const auto& [tag, dados] : tabelas) {
        if (tag == "head")
            posicaoHead = arquivo.size();
        arquivo.replace(entrada, 4, tag);
        poe32(arquivo, entrada + 4, somaTabela(dados));
        // The current size is where this table's data is about to start; the padding after each
        // table keeps the next one aligned.
        poe32(arquivo, entrada + 8, arquivo.size());
        poe32(arquivo, entrada + 12, dados.size());
        entrada += 16;
        arquivo += dados;
        arquivo.append((4 - arquivo.size() % 4) % 4, '\0');
    }
    // Done after every table is in place, while the head adjustment is still zero, so that the
    // whole file sums to the fixed TrueType constant.
    poe32(arquivo, posicaoHead + 8, 0xB1B0AFBA - somaTabela(arquivo));
    return arquivo;
}

void FontePdf::grava(EscritorPdf& pdf, int numero) const {
    // The four object numbers are reserved first, so that each dictionary can refer to objects
    // written after it.
    const int cid = pdf.reserva(), descritor = pdf.reserva(), programa = pdf.reserva(), mapa = pdf.reserva();
    const auto ref = [](int n) { return QByteArray::number(n) + " 0 R"; };
    // Converts font units to thousandths of an em, the unit of the descriptor's metrics.
    const auto mil = [&](int v) { return QByteArray::number(std::lround(v * 1000.0 / unidades_)); };

    pdf.objeto(numero, "<< /Type /Font /Subtype /Type0 /BaseFont /" + nome_ +
                           " /Encoding /Identity-H /DescendantFonts [" + ref(cid) + "] /ToUnicode " + ref(mapa) +
                           " >>");

    // Widths of the used glyphs, consecutive ones together.
    QByteArray larguras = "[";
    const int glifos = static_cast<int>(usados_.size());
    // Runs of consecutive used glyphs form one entry: used glyphs 3, 4 and 9 give [3 [w3 w4 ] 9
    // [w9 ] ]. Unused glyphs take the default width 0.
    for (int g = 0; g < glifos;) {
        if (!usados_[g]) {
            ++g;
            continue;
        }
        larguras += QByteArray::number(g) + " [";
        for (; g < glifos && usados_[g]; ++g)
            larguras += QByteArray::number(larguras_[g]) + ' ';
        larguras += "] ";
    }
    larguras += ']';
    pdf.objeto(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + nome_ +
                        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                        ref(descritor) + " /DW 0 /W " + larguras + " /CIDToGIDMap /Identity >>");

    // Any style other than normal is treated as italic, with a fixed slant.
    const bool italico = fonte_.style() != QFont::StyleNormal;
    pdf.objeto(descritor, "<< /Type /FontDescriptor /FontName /" + nome_ + " /Flags " + (italico ? "68" : "4") +
                              " /FontBBox [" + mil(s16(head_, 36)) + ' ' + mil(s16(head_, 38)) + ' ' +
                              mil(s16(head_, 40)) + ' ' + mil(s16(head_, 42)) + "] /ItalicAngle " +
                              (italico ? "-12" : "0") + " /Ascent " + mil(s16(hhea_, 4)) + " /Descent " +
                              mil(s16(hhea_, 6)) + " /CapHeight " + mil(s16(hhea_, 4)) + " /StemV 80 /FontFile2 " +
                              ref(programa) + " >>");

    // `this->` is needed because the local `programa` object number hides the method.
    const QByteArray fonteInteira = this->programa();
    pdf.fluxo(programa, fonteInteira, "/Length1 " + QByteArray::number(fonteInteira.size()));

    QByteArray cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Only used glyphs with a known character go into the map; glyphs that `mapeia` never saw stay
    // unmapped.
    std::vector<int> mapeados;
    for (int g = 0; g < glifos; ++g) {
        if (usados_[g] && caracteres_[g])
            mapeados.push_back(g);
    }
    // Entries are written in blocks of at most 100, the limit of one beginbfchar section.
    for (size_t i = 0; i < mapeados.size(); i += 100) {
        const size_t fim = std::min(mapeados.size(), i + 100);
        cmap += QByteArray::number(static_cast<int>(fim - i)) + " beginbfchar\n";
        for (size_t k = i; k < fim; ++k) {
            const char32_t c = caracteres_[mapeados[k]];
            const QString s = QString::fromUcs4(&c, 1);
            QByteArray utf16;
            // A character beyond 16 bits becomes two UTF-16 units, written one after the other.
            for (const QChar q : s)
                utf16 += hex4(q.unicode());
            cmap += '<' + hex4(mapeados[k]) + "> <" + utf16 + ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    pdf.fluxo(mapa, cmap);
}
