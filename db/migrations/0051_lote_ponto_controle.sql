-- What the lot list of the line checkpoint shows of each lot: the heads received by sex, the
-- cities the animals came from and the species received. Each counts only the receptions of the
-- lot's own purchase order into the lot's pens (a pen holds other orders' animals on other days).

-- The reception items of the lot: its order's receptions, into its pens.
CREATE FUNCTION velta_pec.pkg_lote_abate__itens_recebidos(lote numeric)
RETURNS SETOF velta_pec.item_recebimento_gado
LANGUAGE sql STABLE
AS $$
    SELECT i.*
      FROM velta_pec.lote_abate la
      JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = la.id_lote_abate
      JOIN velta_pec.item_recebimento_gado i ON i.id_curral = lc.id_curral
      JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
                                       AND r.id_ordem_compra_gado = la.id_ordem_compra_gado
     WHERE la.id_lote_abate = lote::integer;
$$;

-- Heads of one sex ('M' or 'F') received for the lot.
CREATE FUNCTION velta_pec.pkg_lote_abate__quantidade_sexo(lote numeric, sexo varchar) RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(sum(i.quantidade), 0)
      FROM velta_pec.pkg_lote_abate__itens_recebidos(lote) i
      JOIN velta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado
     WHERE e.sexo = pkg_lote_abate__quantidade_sexo.sexo;
$$;

-- The cities ("Cidade/UF") of the farms the lot's animals came from: each reception's farm, else
-- the purchase order's.
CREATE FUNCTION velta_pec.pkg_lote_abate__procedencia(lote numeric) RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT string_agg(DISTINCT c.descricao || '/' || c.uf, ', ' ORDER BY c.descricao || '/' || c.uf)
      FROM velta_pec.pkg_lote_abate__itens_recebidos(lote) i
      JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
      JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = r.id_ordem_compra_gado
      JOIN velta_pec.propriedade_rural p
        ON p.id_propriedade_rural = coalesce(r.id_propriedade_rural, o.id_propriedade_rural)
      JOIN velta_fin.cep ON cep.cep = p.cep
      JOIN velta_fin.cidade c ON c.id_cidade = cep.id_cidade;
$$;

-- The species received for the lot, in name order.
CREATE FUNCTION velta_pec.pkg_especie_gado__especie_gado(lote numeric) RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT string_agg(DISTINCT e.descricao, ' / ' ORDER BY e.descricao)
      FROM velta_pec.pkg_lote_abate__itens_recebidos(lote) i
      JOIN velta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado;
$$;
