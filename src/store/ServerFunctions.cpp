/*
 * Builds, as one ordered list of DDL, what a PostgreSQL database needs to answer the program's Jet
 * statements: a schema, a Hungarian case-insensitive collation, a yes/no domain, a LIKE made of a
 * pattern translator and two operators, and overloads of Val, CInt and Mid. The order matters: the
 * schema comes first, like_pattern before "like", "like" before not_like, and each function before
 * the operator or overload that calls it. Nothing uses IF NOT EXISTS, so running the list a second
 * time fails at CREATE SCHEMA; ServerRegister runs it once inside its one transaction.
 */
#include "store/ServerFunctions.h"

namespace ServerFunctions {

// like_pattern turns a Jet pattern into an anchored regular expression: "A?[!0-9]*" becomes
// "^A.[^0-9].*$", a "." becomes "\.", and an unclosed class gets its "]" added. "like" lowers both
// sides under ICU's root, then matches under "C". Val removes every blank, so "  1 2abc" gives 12,
// and a text with no leading number gives 0. CInt's text form reads a decimal comma as a point, so
// "2,5" is 2.5, and raises 22018 on unreadable text. Its range check raises 22003 outside
// -32768..32767. Mid raises 22023 on a start below 1 or a negative length, and returns NULL for a
// NULL text.
QStringList CreateStatements() {
    // Regular expressions and lower() run on deterministic collations only:
    // every text is given "C" or ICU's root before either.
    return {
        QStringLiteral("CREATE SCHEMA jet"),
        QStringLiteral("CREATE COLLATION jet.hu_ci (provider = icu, locale = 'hu-u-ks-level2', "
                       "deterministic = false)"),
        QStringLiteral("CREATE DOMAIN jet.yesno AS smallint"),
        // A Jet pattern as an anchored regular expression.
        QStringLiteral(R"sql(
CREATE FUNCTION jet.like_pattern(p text) RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT AS $f$
DECLARE
    r text := '^';
    i integer := 1;
    n integer := length(p);
    c text;
    in_class boolean := false;
BEGIN
    WHILE i <= n LOOP
        c := substr(p, i, 1);
        IF in_class THEN
            IF c = ']' THEN
                r := r || ']';
                in_class := false;
            ELSIF c IN ('\', '^', '[') THEN
                r := r || '\' || c;
            ELSE
                r := r || c;
            END IF;
        ELSIF c = '*' THEN
            r := r || '.*';
        ELSIF c = '?' THEN
            r := r || '.';
        ELSIF c = '#' THEN
            r := r || '[0-9]';
        ELSIF c = '[' THEN
            r := r || '[';
            in_class := true;
            IF substr(p, i + 1, 1) = '!' THEN
                r := r || '^';
                i := i + 1;
            END IF;
        ELSIF strpos('\.^$|()+{}]', c) > 0 THEN
            r := r || '\' || c;
        ELSE
            r := r || c;
        END IF;
        i := i + 1;
    END LOOP;
    IF in_class THEN
        r := r || ']';
    END IF;
    RETURN r || '$';
END
$f$)sql"),
        QStringLiteral(R"sql(
CREATE FUNCTION jet."like"(s text, p text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT AS $f$
    SELECT lower(s COLLATE "und-x-icu") COLLATE "C" ~
           jet.like_pattern(lower(p COLLATE "und-x-icu") COLLATE "C")
$f$)sql"),
        QStringLiteral(R"sql(
CREATE FUNCTION jet.not_like(s text, p text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT AS $f$
    SELECT NOT jet."like"(s, p)
$f$)sql"),
        QStringLiteral("CREATE OPERATOR jet.~~~ (LEFTARG = text, RIGHTARG = text, "
                       "FUNCTION = jet.\"like\")"),
        QStringLiteral("CREATE OPERATOR jet.!~~~ (LEFTARG = text, RIGHTARG = text, "
                       "FUNCTION = jet.not_like)"),
        // Val: the number at the start of a text, blanks skipped, 0 for none.
        QStringLiteral(R"sql(
CREATE FUNCTION jet.val(t text) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT AS $f$
    SELECT coalesce(substring(regexp_replace(t COLLATE "C", '[ \t\r\n]', '', 'g')
                              FROM '^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?'),
                    '0')::numeric
$f$)sql"),
        QStringLiteral("CREATE FUNCTION jet.val(n numeric) RETURNS numeric LANGUAGE sql "
                       "IMMUTABLE STRICT AS $f$ SELECT n $f$"),
        QStringLiteral("CREATE FUNCTION jet.val(n double precision) RETURNS double precision "
                       "LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT n $f$"),
        // CInt: half to even (round() of a double does that), 16 bits only.
        QStringLiteral(R"sql(
CREATE FUNCTION jet.cint(x double precision) RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT AS $f$
DECLARE
    r double precision := round(x);
BEGIN
    IF r < -32768 OR r > 32767 THEN
        RAISE EXCEPTION 'Overflow' USING ERRCODE = '22003';
    END IF;
    RETURN r::integer;
END
$f$)sql"),
        QStringLiteral(R"sql(
CREATE FUNCTION jet.cint(t text) RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT AS $f$
DECLARE
    v double precision;
BEGIN
    BEGIN
        v := replace(trim(t COLLATE "C"), ',', '.')::double precision;
    EXCEPTION WHEN invalid_text_representation THEN
        RAISE EXCEPTION 'Type mismatch' USING ERRCODE = '22018';
    END;
    RETURN jet.cint(v);
END
$f$)sql"),
        // Mid(text, start[, length]) with a 1-based start counted in characters.
        QStringLiteral(R"sql(
CREATE FUNCTION jet.mid(t text, start bigint, len bigint) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
    IF t IS NULL THEN
        RETURN NULL;
    END IF;
    IF start < 1 OR len < 0 THEN
        RAISE EXCEPTION 'Invalid procedure call or argument' USING ERRCODE = '22023';
    END IF;
    RETURN substr(t, start::integer, len::integer);
END
$f$)sql"),
        QStringLiteral(R"sql(
CREATE FUNCTION jet.mid(t text, start bigint) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
    IF t IS NULL THEN
        RETURN NULL;
    END IF;
    IF start < 1 THEN
        RAISE EXCEPTION 'Invalid procedure call or argument' USING ERRCODE = '22023';
    END IF;
    RETURN substr(t, start::integer);
END
$f$)sql"),
    };
}

}  // namespace ServerFunctions
