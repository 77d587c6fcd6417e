-- Oracle's semantics on PostgreSQL: the functions the translator's statements call where the
-- engine has no form of its own that gives Oracle's answer or Oracle's error. Run on every ERP
-- database (and test database); running it again replaces the functions.
--
-- Types: numeric stands for NUMBER, timestamp for DATE, text for VARCHAR2. Most functions
-- come in one version per type of argument, so the engine picks the conversion Oracle makes
-- when it plans the statement. Functions that may fail are STABLE: an IMMUTABLE one would be
-- run on its constant arguments while the statement is planned, even in a CASE branch that is
-- never taken. The small SQL ones are inlined into the statement.

CREATE SCHEMA IF NOT EXISTS zanto_dialect;

-- Functions here call functions defined further down.
SET check_function_bodies = false;

-- ---------------------------------------------------------------------------------------------
-- Errors and conversions

CREATE OR REPLACE FUNCTION zanto_dialect.ora_fail(message text, result anyelement)
RETURNS anyelement LANGUAGE plpgsql STABLE AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = message;
END $$;

-- Text to number with Oracle's syntax (blanks around allowed), or ORA-01722.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_num(t text)
RETURNS numeric LANGUAGE plpgsql STABLE STRICT AS $$
BEGIN
    IF t ~ '^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\s*$' THEN
        RETURN btrim(t, E' \t\n\r')::numeric;
    END IF;
    RAISE EXCEPTION USING MESSAGE = format('ORA-01722: invalid number: ''%s''', t);
END $$;

-- A value as Oracle's implicit conversion writes it: numbers without leading or trailing
-- zeros (.5, -3), dates as DD/MM/YYYY.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_text(n numeric)
RETURNS text LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT regexp_replace(trim_scale(n)::text, '^(-?)0\.', '\1.')
$$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_text(d timestamp)
RETURNS text LANGUAGE sql STABLE STRICT AS $$
    SELECT to_char(d, 'DD/MM/YYYY')
$$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_text(t text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT t
$$;

-- a || b || ...: NULL reads as empty text; a result that is empty is NULL.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_concat(VARIADIC parts text[])
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(array_to_string(parts, ''), '')
$$;

-- ---------------------------------------------------------------------------------------------
-- Comparisons: the second value in the type of the first, converted as Oracle converts it.
-- Also gives NVL, DECODE, GREATEST and LEAST their arguments' types.

CREATE OR REPLACE FUNCTION zanto_dialect.ora_cmp(a numeric, b numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT b $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_cmp(a numeric, b text)
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT zanto_dialect.ora_num(b) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_cmp(a numeric, b timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: expected NUMBER got DATE',
                                  NULL::numeric)
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_cmp(a timestamp, b timestamp)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT b $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_cmp(a timestamp, b text)
RETURNS timestamp LANGUAGE sql STABLE AS $$ SELECT zanto_dialect.ora_date_text(b) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_cmp(a timestamp, b numeric)
RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: expected DATE got NUMBER',
                                  NULL::timestamp)
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_cmp(a text, b text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT b $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_cmp(a text, b numeric)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT zanto_dialect.ora_text(b) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_cmp(a text, b timestamp)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zanto_dialect.ora_text(b) $$;

-- GREATEST and LEAST of values already in one type; NULL when any is NULL.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_greatest(VARIADIC v anycompatiblearray)
RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT max(x) FROM unnest(v) x) END
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_least(VARIADIC v anycompatiblearray)
RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT min(x) FROM unnest(v) x) END
$$;

-- How many rows a ROWNUM condition lets through: NULL for all of them.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_rownum_limit(op text, n numeric)
RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN n IS NULL THEN 0
        WHEN op = '<=' THEN greatest(floor(least(n, 9e15)), 0)
        WHEN op = '<' THEN greatest(ceil(least(n, 9e15)) - 1, 0)
        WHEN op = '=' THEN CASE WHEN n = 1 THEN 1 ELSE 0 END
        WHEN op = '>=' THEN CASE WHEN n <= 1 THEN NULL ELSE 0 END
        WHEN op = '>' THEN CASE WHEN n < 1 THEN NULL ELSE 0 END
        -- <>: the row numbered n never comes, so every row before it does
        ELSE CASE WHEN n = trunc(n) AND n >= 1 THEN least(n, 9e15) - 1 END
    END::bigint
$$;

-- ---------------------------------------------------------------------------------------------
-- Arithmetic: NUMBER exact, DATE plus or minus days, text read as a number.

-- d + n days, to the nearest second.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_add_days(d timestamp, n numeric)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
    SELECT d + make_interval(secs => round(n * 86400)::double precision)
$$;

-- Days from b to a, with fractions.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_days(a timestamp, b timestamp)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT trim_scale((extract(epoch FROM a) - extract(epoch FROM b))
                      / 86400.0000000000000000000000000000000000000000)
$$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_add(a numeric, b numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_add(a text, b numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT zanto_dialect.ora_num(a) + b $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_add(a numeric, b text)
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT a + zanto_dialect.ora_num(b) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_add(a text, b text)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_num(a) + zanto_dialect.ora_num(b)
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_add(a timestamp, b numeric)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT zanto_dialect.ora_add_days(a, b) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_add(a numeric, b timestamp)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT zanto_dialect.ora_add_days(b, a) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_add(a timestamp, b text)
RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_add_days(a, zanto_dialect.ora_num(b))
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_add(a text, b timestamp)
RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_add_days(b, zanto_dialect.ora_num(a))
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_add(a timestamp, b timestamp)
RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_fail('ORA-00975: date + date not allowed', NULL::timestamp)
$$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_sub(a numeric, b numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_sub(a text, b numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT zanto_dialect.ora_num(a) - b $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_sub(a numeric, b text)
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT a - zanto_dialect.ora_num(b) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_sub(a text, b text)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_num(a) - zanto_dialect.ora_num(b)
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_sub(a timestamp, b numeric)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT zanto_dialect.ora_add_days(a, -b) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_sub(a timestamp, b text)
RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_add_days(a, -zanto_dialect.ora_num(b))
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_sub(a timestamp, b timestamp)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT zanto_dialect.ora_days(a, b) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_sub(a numeric, b timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: expected NUMBER got DATE',
                                  NULL::numeric)
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_sub(a text, b timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: expected NUMBER got DATE',
                                  NULL::numeric)
$$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_mul(a numeric, b numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT a * b $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_mul(a text, b numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT zanto_dialect.ora_num(a) * b $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_mul(a numeric, b text)
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT a * zanto_dialect.ora_num(b) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_mul(a text, b text)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_num(a) * zanto_dialect.ora_num(b)
$$;

-- Never integer division; Oracle keeps 40 significant digits where PostgreSQL keeps 20.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_div(a numeric, b numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN b = 0
                THEN zanto_dialect.ora_fail('ORA-01476: divisor is equal to zero', NULL::numeric)
                ELSE trim_scale((a + 0.0000000000000000000000000000000000000000) / b) END
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_div(a text, b numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_div(zanto_dialect.ora_num(a), b)
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_div(a numeric, b text)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_div(a, zanto_dialect.ora_num(b))
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_div(a text, b text)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_div(zanto_dialect.ora_num(a), zanto_dialect.ora_num(b))
$$;

-- * and / with a date.
DO $$
DECLARE
    op text;
    sig text;
BEGIN
    FOREACH op IN ARRAY ARRAY['mul', 'div'] LOOP
        FOREACH sig IN ARRAY ARRAY['timestamp, numeric', 'numeric, timestamp',
                                   'timestamp, timestamp', 'timestamp, text', 'text, timestamp']
        LOOP
            EXECUTE format(
                'CREATE OR REPLACE FUNCTION zanto_dialect.ora_%s(%s) RETURNS numeric '
                'LANGUAGE sql STABLE AS $f$ SELECT zanto_dialect.ora_fail('
                '''ORA-00932: inconsistent datatypes: %s of a date'', NULL::numeric) $f$',
                op, sig, CASE op WHEN 'mul' THEN '*' ELSE '/' END);
        END LOOP;
    END LOOP;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Numeric functions

CREATE OR REPLACE FUNCTION zanto_dialect.ora_round(n numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT round(n) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_round(n numeric, places numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT round(n, greatest(least(trunc(places), 1000), -1000)::int)
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_round(t text)
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT round(zanto_dialect.ora_num(t)) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_round(t text, places numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_round(zanto_dialect.ora_num(t), places)
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_trunc(n numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(n) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_trunc(n numeric, places numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT trunc(n, greatest(least(trunc(places), 1000), -1000)::int)
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_trunc(t text)
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT trunc(zanto_dialect.ora_num(t)) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_trunc(t text, places numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_trunc(zanto_dialect.ora_num(t), places)
$$;

-- MOD(m, n): the sign of m, m itself when n is 0.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_mod(m numeric, n numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN n = 0 THEN m ELSE mod(m, n) END
$$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_ceil(n numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT ceil(n) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_floor(n numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT floor(n) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_abs(n numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT abs(n) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_sign(n numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT sign(n) $$;

-- Arguments out of the function's range fail with ORA-01428, as Oracle's do.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_out_of_range(n numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_fail(format('ORA-01428: argument ''%s'' is out of range',
                                         zanto_dialect.ora_text(n)), NULL::numeric)
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_sqrt(n numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN n < 0 THEN zanto_dialect.ora_out_of_range(n) ELSE trim_scale(sqrt(n)) END
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_exp(n numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT trim_scale(exp(n)) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_ln(n numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN n <= 0 THEN zanto_dialect.ora_out_of_range(n) ELSE trim_scale(ln(n)) END
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_log(base numeric, n numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN base <= 0 OR base = 1 THEN zanto_dialect.ora_out_of_range(base)
                WHEN n <= 0 THEN zanto_dialect.ora_out_of_range(n)
                ELSE trim_scale(log(base, n)) END
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_power(m numeric, n numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN m < 0 AND n <> trunc(n) THEN zanto_dialect.ora_out_of_range(m)
                WHEN m = 0 AND n < 0 THEN zanto_dialect.ora_out_of_range(n)
                ELSE trim_scale(power(m, n)) END
$$;

-- ---------------------------------------------------------------------------------------------
-- Dates: the server's clock, the login, date functions

CREATE OR REPLACE FUNCTION zanto_dialect.ora_sysdate()
RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT date_trunc('second', localtimestamp)
$$;

-- Oracle's USER is the login, in upper case, whatever role is set.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_user()
RETURNS text LANGUAGE sql STABLE AS $$ SELECT upper(session_user::text) $$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_extract(field text, d timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE upper(field)
        WHEN 'YEAR' THEN extract(year FROM d)
        WHEN 'MONTH' THEN extract(month FROM d)
        WHEN 'DAY' THEN extract(day FROM d)
        ELSE zanto_dialect.ora_fail('ORA-30076: invalid extract field for extract source',
                                    NULL::numeric) END
$$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_trunc(d timestamp)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('day', d) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_round(d timestamp)
RETURNS timestamp LANGUAGE sql STABLE AS $$ SELECT zanto_dialect.ora_round(d, 'DD') $$;

-- TRUNC(d, fmt); the week starts on Sunday (DAY), ISO weeks on Monday (IW).
CREATE OR REPLACE FUNCTION zanto_dialect.ora_trunc(d timestamp, fmt text)
RETURNS timestamp LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    f text := upper(btrim(fmt));
    day0 timestamp := date_trunc('day', d);
BEGIN
    CASE
        WHEN f IN ('CC', 'SCC') THEN
            RETURN make_date((extract(year FROM d)::int - 1) / 100 * 100 + 1, 1, 1)::timestamp;
        WHEN f IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
            RETURN date_trunc('year', d);
        WHEN f IN ('IYYY', 'IYY', 'IY', 'I') THEN
            RETURN date_trunc('week', make_date(extract(isoyear FROM d)::int, 1, 4)::timestamp);
        WHEN f = 'Q' THEN
            RETURN date_trunc('quarter', d);
        WHEN f IN ('MONTH', 'MON', 'MM', 'RM') THEN
            RETURN date_trunc('month', d);
        WHEN f = 'WW' THEN
            RETURN day0 - ((extract(doy FROM d)::int - 1) % 7) * interval '1 day';
        WHEN f = 'IW' THEN
            RETURN date_trunc('week', d);
        WHEN f = 'W' THEN
            RETURN day0 - ((extract(day FROM d)::int - 1) % 7) * interval '1 day';
        WHEN f IN ('DDD', 'DD', 'J') THEN
            RETURN day0;
        WHEN f IN ('DAY', 'DY', 'D') THEN
            RETURN day0 - extract(dow FROM d)::int * interval '1 day';
        WHEN f IN ('HH', 'HH12', 'HH24') THEN
            RETURN date_trunc('hour', d);
        WHEN f = 'MI' THEN
            RETURN date_trunc('minute', d);
        ELSE
            RAISE EXCEPTION USING MESSAGE =
                format('ORA-01821: TRUNC: date format not recognized: ''%s''', fmt);
    END CASE;
END $$;

-- ROUND(d, fmt): up from 1 July, the 16th, noon, 30 minutes...; weeks to the nearer start.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_round(d timestamp, fmt text)
RETURNS timestamp LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    f text := upper(btrim(fmt));
    lo timestamp;
    hi timestamp;
    up boolean;
    m int := extract(month FROM d);
    dd int := extract(day FROM d);
BEGIN
    BEGIN
        lo := zanto_dialect.ora_trunc(d, f);
    EXCEPTION WHEN raise_exception THEN
        RAISE EXCEPTION USING MESSAGE =
            format('ORA-01821: ROUND: date format not recognized: ''%s''', fmt);
    END;
    CASE
        WHEN f IN ('CC', 'SCC') THEN
            up := (extract(year FROM d)::int - 1) % 100 >= 50;
            hi := lo + interval '100 years';
        WHEN f IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
            up := m >= 7;
            hi := lo + interval '1 year';
        WHEN f = 'Q' THEN
            up := (m - 1) % 3 = 2 OR ((m - 1) % 3 = 1 AND dd >= 16);
            hi := lo + interval '3 months';
        WHEN f IN ('MONTH', 'MON', 'MM', 'RM') THEN
            up := dd >= 16;
            hi := lo + interval '1 month';
        WHEN f IN ('DDD', 'DD', 'J') THEN
            up := extract(hour FROM d) >= 12;
            hi := lo + interval '1 day';
        WHEN f IN ('HH', 'HH12', 'HH24') THEN
            up := extract(minute FROM d) >= 30;
            hi := lo + interval '1 hour';
        WHEN f = 'MI' THEN
            up := extract(second FROM d) >= 30;
            hi := lo + interval '1 minute';
        ELSE
            IF f IN ('IYYY', 'IYY', 'IY', 'I') THEN
                hi := date_trunc('week',
                                 make_date(extract(isoyear FROM d)::int + 1, 1, 4)::timestamp);
            ELSE
                hi := lo + interval '7 days';
            END IF;
            IF f = 'W' THEN
                hi := least(hi, date_trunc('month', d) + interval '1 month');
            END IF;
            up := (d - lo) * 2 >= hi - lo;
    END CASE;
    RETURN CASE WHEN up THEN hi ELSE lo END;
END $$;

-- ADD_MONTHS: the last day of a month, or a day the target month lacks, gives the target's
-- last day; the time of day stays.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_add_months(d timestamp, n numeric)
RETURNS timestamp LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    total int := extract(year FROM d)::int * 12 + extract(month FROM d)::int - 1 + trunc(n)::int;
    first date := make_date(total / 12, total % 12 + 1, 1);
    last int := extract(day FROM first + interval '1 month' - interval '1 day');
    dd int := extract(day FROM d);
BEGIN
    IF d::date = (date_trunc('month', d) + interval '1 month' - interval '1 day')::date
       OR dd > last THEN
        dd := last;
    END IF;
    RETURN first + (dd - 1) + d::time;
END $$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_last_day(d timestamp)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
    SELECT date_trunc('month', d) + interval '1 month' - interval '1 day' + d::time
$$;

-- Whole months when the days match or both are last days, else fractions of 31-day months.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_months_between(a timestamp, b timestamp)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    months int := (extract(year FROM a)::int - extract(year FROM b)::int) * 12
                  + extract(month FROM a)::int - extract(month FROM b)::int;
BEGIN
    IF extract(day FROM a) = extract(day FROM b)
       OR (zanto_dialect.ora_last_day(a)::date = a::date
           AND zanto_dialect.ora_last_day(b)::date = b::date) THEN
        RETURN months;
    END IF;
    RETURN trim_scale(months + (extract(day FROM a) * 86400 + extract(epoch FROM a::time)
                                - extract(day FROM b) * 86400 - extract(epoch FROM b::time))
                               / 2678400.0000000000000000000000000000000000000000);
END $$;

-- NEXT_DAY(d, name): the day's Portuguese name, full, short or abbreviated, any case.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_next_day(d timestamp, name text)
RETURNS timestamp LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    -- Sunday first, as extract(dow) counts.
    days text[] := ARRAY['DOMINGO', 'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA',
                         'QUINTA-FEIRA', 'SEXTA-FEIRA', 'SÁBADO'];
    want text := upper(btrim(name));
    ahead int;
BEGIN
    FOR i IN 1..7 LOOP
        IF want IN (days[i], left(days[i], 3), split_part(days[i], '-', 1)) THEN
            ahead := (i - 1) - extract(dow FROM d)::int;
            IF ahead <= 0 THEN
                ahead := ahead + 7;
            END IF;
            RETURN d + ahead * interval '1 day';
        END IF;
    END LOOP;
    RAISE EXCEPTION USING MESSAGE =
        format('ORA-01846: not a valid day of the week: ''%s''', name);
END $$;

-- ---------------------------------------------------------------------------------------------
-- TO_CHAR, TO_DATE, TO_NUMBER

-- The session's names are Brazilian Portuguese; the mask's case gives the name's case.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_cased(upper_name text, element text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN left(element, 1) <> lower(left(element, 1))
             AND substr(element, 2, 1) <> lower(substr(element, 2, 1)) THEN upper_name
        WHEN left(element, 1) <> lower(left(element, 1))
            THEN left(upper_name, 1) || lower(substr(upper_name, 2))
        ELSE lower(upper_name) END
$$;

-- Date format elements, longest first so that DDD is not read as DD then D.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_date_element(upper_mask text, at int)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    e text;
BEGIN
    FOREACH e IN ARRAY ARRAY['SYYYY', 'SSSSS', 'MONTH', 'YYYY', 'RRRR', 'IYYY', 'HH24', 'HH12',
                             'A.M.', 'P.M.', 'YYY', 'DDD', 'MON', 'DAY', 'SCC', 'IYY', 'YY', 'RR',
                             'MM', 'DD', 'DY', 'HH', 'MI', 'SS', 'AM', 'PM', 'FM', 'FX', 'CC',
                             'WW', 'IW', 'RM', 'IY', 'Q', 'Y', 'D', 'J', 'W', 'I'] LOOP
        IF substr(upper_mask, at, length(e)) = e THEN
            RETURN e;
        END IF;
    END LOOP;
    RETURN NULL;
END $$;

-- The names TO_CHAR writes and TO_DATE reads: months, months in Roman numerals, days (Monday
-- first, as extract(isodow) counts).
CREATE OR REPLACE FUNCTION zanto_dialect.ora_month_names() RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
    SELECT ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO', 'AGOSTO',
                 'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO']
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_roman_months() RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
    SELECT ARRAY['I', 'II', 'III', 'IV', 'V', 'VI', 'VII', 'VIII', 'IX', 'X', 'XI', 'XII']
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_day_names() RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
    SELECT ARRAY['SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA', 'QUINTA-FEIRA', 'SEXTA-FEIRA',
                 'SÁBADO', 'DOMINGO']
$$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_to_char(d timestamp, mask text)
RETURNS text LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    months text[] := zanto_dialect.ora_month_names();
    roman text[] := zanto_dialect.ora_roman_months();
    days text[] := zanto_dialect.ora_day_names();
    up text := upper(mask);
    n int := length(mask);
    i int := 1;
    e int;
    fm boolean := false;
    el text;
    w text;
    v bigint;
    width int;
    nm text;
    result text := '';
    y int := extract(year FROM d);
    mo int := extract(month FROM d);
    h int := extract(hour FROM d);
BEGIN
    WHILE i <= n LOOP
        IF substr(mask, i, 1) = '"' THEN
            e := position('"' IN substr(mask, i + 1));
            IF e = 0 THEN
                result := result || substr(mask, i + 1);
                EXIT;
            END IF;
            result := result || substr(mask, i + 1, e - 1);
            i := i + e + 1;
            CONTINUE;
        END IF;
        el := zanto_dialect.ora_date_element(up, i);
        IF el IS NULL THEN
            IF substr(mask, i, 1) ~ '[[:alnum:]]' THEN
                RAISE EXCEPTION USING MESSAGE =
                    format('ORA-01821: date format not recognized: ''%s''', mask);
            END IF;
            result := result || substr(mask, i, 1);
            i := i + 1;
            CONTINUE;
        END IF;
        w := substr(mask, i, length(el));
        i := i + length(el);
        v := NULL;
        nm := NULL;
        width := 0;
        CASE el
            WHEN 'FM' THEN fm := NOT fm;
            WHEN 'FX' THEN NULL;
            WHEN 'YYYY', 'RRRR', 'SYYYY' THEN v := y; width := 4;
            WHEN 'YYY' THEN v := y % 1000; width := 3;
            WHEN 'YY', 'RR' THEN v := y % 100; width := 2;
            WHEN 'Y' THEN v := y % 10; width := 1;
            WHEN 'IYYY' THEN v := extract(isoyear FROM d); width := 4;
            WHEN 'IYY' THEN v := extract(isoyear FROM d)::int % 1000; width := 3;
            WHEN 'IY' THEN v := extract(isoyear FROM d)::int % 100; width := 2;
            WHEN 'I' THEN v := extract(isoyear FROM d)::int % 10; width := 1;
            WHEN 'CC', 'SCC' THEN v := (y + 99) / 100; width := 2;
            WHEN 'MM' THEN v := mo; width := 2;
            WHEN 'RM' THEN nm := roman[mo]; width := 4;
            WHEN 'MONTH' THEN nm := months[mo]; width := 9;
            WHEN 'MON' THEN nm := left(months[mo], 3); width := 3;
            WHEN 'WW' THEN v := (extract(doy FROM d)::int - 1) / 7 + 1; width := 2;
            WHEN 'IW' THEN v := extract(week FROM d); width := 2;
            WHEN 'W' THEN v := (extract(day FROM d)::int - 1) / 7 + 1; width := 1;
            WHEN 'DDD' THEN v := extract(doy FROM d); width := 3;
            WHEN 'DD' THEN v := extract(day FROM d); width := 2;
            WHEN 'DAY' THEN nm := days[extract(isodow FROM d)::int]; width := 13;
            WHEN 'DY' THEN nm := left(days[extract(isodow FROM d)::int], 3); width := 3;
            WHEN 'D' THEN v := extract(dow FROM d)::int + 1; width := 1;
            WHEN 'J' THEN v := to_char(d, 'J')::bigint; width := 7;
            WHEN 'Q' THEN v := (mo - 1) / 3 + 1; width := 1;
            WHEN 'HH24' THEN v := h; width := 2;
            WHEN 'HH', 'HH12' THEN v := (h + 11) % 12 + 1; width := 2;
            WHEN 'MI' THEN v := extract(minute FROM d); width := 2;
            WHEN 'SS' THEN v := trunc(extract(second FROM d)); width := 2;
            WHEN 'SSSSS' THEN v := trunc(extract(epoch FROM d::time)); width := 5;
            WHEN 'AM', 'PM' THEN
                result := result || zanto_dialect.ora_cased(CASE WHEN h < 12 THEN 'AM' ELSE 'PM' END, w);
            ELSE
                result := result || zanto_dialect.ora_cased(CASE WHEN h < 12 THEN 'A.M.' ELSE 'P.M.' END, w);
        END CASE;
        IF v IS NOT NULL THEN
            result := result || CASE WHEN fm OR length(v::text) >= width THEN v::text
                                     ELSE lpad(v::text, width, '0') END;
        ELSIF nm IS NOT NULL THEN
            nm := zanto_dialect.ora_cased(nm, w);
            result := result || CASE WHEN fm THEN nm ELSE rpad(nm, greatest(width, length(nm))) END;
        END IF;
    END LOOP;
    RETURN nullif(result, '');
END $$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_to_char(d timestamp)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT zanto_dialect.ora_text(d) $$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_roman(v int)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    vals int[] := ARRAY[1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1];
    txt text[] := ARRAY['M', 'CM', 'D', 'CD', 'C', 'XC', 'L', 'XL', 'X', 'IX', 'V', 'IV', 'I'];
    result text := '';
BEGIN
    FOR k IN 1..13 LOOP
        WHILE v >= vals[k] LOOP
            result := result || txt[k];
            v := v - vals[k];
        END LOOP;
    END LOOP;
    RETURN result;
END $$;

-- A number in scientific notation as Oracle writes it: 1.5E+03.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_sci(n numeric)
RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    a numeric := abs(n);
    e int;
    m text;
BEGIN
    IF a = 0 THEN
        RETURN '0E+00';
    END IF;
    e := zanto_dialect.ora_exponent(a);
    m := trim_scale(a / power(10::numeric, e))::text;
    RETURN CASE WHEN n < 0 THEN '-' ELSE '' END || m || 'E' ||
           CASE WHEN e < 0 THEN '-' ELSE '+' END || lpad(abs(e)::text, 2, '0');
END $$;

-- The power of ten of a positive number's first significant digit.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_exponent(a numeric)
RETURNS int LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN a >= 1 THEN length(trunc(a)::text) - 1
                ELSE -(length(substring(trim_scale(a)::text FROM '\.(0*)')) + 1) END
$$;

-- The number format model as Oracle reads it.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_number_mask(
    mask text,
    OUT fm boolean, OUT dollar boolean, OUT blank boolean, OUT sci boolean, OUT roman boolean,
    OUT tm boolean, OUT lower_case boolean, OUT sign text, OUT int_part text, OUT frac int,
    OUT frac_mask text, OUT point boolean, OUT shift int, OUT hex int, OUT hex_zero boolean,
    OUT len int)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    f text := mask;
    u text;
    c text;
    rest text;
    i int := 1;
    after_v boolean := false;
    digit_seen boolean := false;
    bad text := format('ORA-01481: invalid number format model ''%s''', mask);
BEGIN
    fm := false; dollar := false; blank := false; sci := false; roman := false; tm := false;
    lower_case := false; sign := 'default'; int_part := ''; frac := 0; frac_mask := '';
    point := false; shift := 0; hex := 0; hex_zero := false;
    IF upper(left(f, 2)) = 'FM' THEN
        fm := true;
        f := substr(f, 3);
    END IF;
    len := length(f);
    u := upper(f);
    IF u IN ('TM', 'TM9', 'TME') THEN
        tm := true;
        sci := u = 'TME';
        RETURN;
    END IF;
    IF u = 'RN' THEN
        roman := true;
        lower_case := left(f, 1) = 'r';
        RETURN;
    END IF;
    IF left(u, 1) = 'S' THEN
        sign := 'leading';
        i := 2;
    END IF;
    WHILE i <= len LOOP
        c := substr(u, i, 1);
        rest := substr(u, i);
        IF c = '$' THEN
            IF dollar THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            dollar := true;
        ELSIF c = 'B' THEN
            blank := true;
        ELSIF c = 'X' THEN
            IF digit_seen AND NOT hex_zero THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            hex := hex + 1;
            lower_case := substr(f, i, 1) = 'x';
        ELSIF c IN ('0', '9') THEN
            IF hex > 0 OR sci THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            IF c = '0' AND NOT digit_seen AND substr(u, i + 1, 1) = 'X' THEN
                hex_zero := true;
            END IF;
            digit_seen := true;
            IF after_v THEN
                shift := shift + 1;
                int_part := int_part || c;
            ELSIF point THEN
                frac := frac + 1;
                frac_mask := frac_mask || c;
            ELSE
                int_part := int_part || c;
            END IF;
        ELSIF c IN (',', 'G') THEN
            IF point OR after_v OR NOT digit_seen THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            int_part := int_part || ',';
        ELSIF c IN ('.', 'D') THEN
            IF point OR after_v THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            point := true;
        ELSIF c = 'V' THEN
            IF point OR after_v THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            after_v := true;
        ELSIF left(rest, 4) = 'EEEE' THEN
            IF sci OR NOT digit_seen THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            sci := true;
            i := i + 3;
        ELSIF rest = 'MI' AND sign = 'default' THEN
            sign := 'minus';
            EXIT;
        ELSIF rest = 'PR' AND sign = 'default' THEN
            sign := 'brackets';
            EXIT;
        ELSIF rest = 'S' AND sign = 'default' THEN
            sign := 'trailing';
            EXIT;
        ELSIF c IN ('L', 'C', 'U') THEN
            RAISE EXCEPTION USING MESSAGE =
                format('TO_CHAR: the currency element %s is not supported', c);
        ELSE
            RAISE EXCEPTION USING MESSAGE = bad;
        END IF;
        i := i + 1;
    END LOOP;
    IF hex > 0 THEN
        IF point OR sign <> 'default' OR dollar OR blank OR sci THEN
            RAISE EXCEPTION USING MESSAGE = bad;
        END IF;
        IF hex_zero THEN
            hex := hex + 1;  -- the 0 is a position too
        END IF;
        RETURN;
    END IF;
    IF int_part = '' AND frac = 0 THEN
        RAISE EXCEPTION USING MESSAGE = bad;
    END IF;
END $$;

-- TO_CHAR(n, mask): 0 9 , G . D $ B S MI PR EEEE V X RN TM FM; # when too wide.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_to_char(n numeric, mask text)
RETURNS text LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    m record;
    a numeric := abs(n);
    negative boolean := n < 0;
    zero boolean;
    exponent int := 0;
    int_digits text;
    frac_digits text;
    t text;
    h text;
    width int;
    positions int;
    first_zero int;
    blank_int boolean;
    ip text[];
    k int;
    body text;
    lead int;
    prefix text;
    digits text;
    result text;
BEGIN
    m := zanto_dialect.ora_number_mask(mask);
    IF m.tm THEN
        RETURN CASE WHEN m.sci THEN zanto_dialect.ora_sci(n) ELSE zanto_dialect.ora_text(n) END;
    END IF;
    IF m.roman THEN
        a := round(n);
        IF a < 1 OR a > 3999 THEN
            RETURN repeat('#', 15);
        END IF;
        result := zanto_dialect.ora_roman(a::int);
        IF m.lower_case THEN result := lower(result); END IF;
        RETURN CASE WHEN m.fm THEN result ELSE lpad(result, 15) END;
    END IF;
    IF m.hex > 0 THEN
        a := round(n);
        IF a < 0 THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01481: a hexadecimal format takes no negative number';
        END IF;
        IF a >= 9223372036854775807 THEN
            RETURN repeat('#', m.hex + 1);
        END IF;
        h := upper(to_hex(a::bigint));
        IF length(h) > m.hex THEN
            RETURN repeat('#', m.hex + 1);
        END IF;
        IF m.lower_case THEN h := lower(h); END IF;
        IF m.hex_zero THEN
            RETURN lpad(h, m.hex, '0');
        END IF;
        RETURN CASE WHEN m.fm THEN h ELSE ' ' || lpad(h, m.hex) END;
    END IF;

    IF m.sci THEN
        -- One digit before the point, whatever the model has there.
        IF a <> 0 THEN
            exponent := zanto_dialect.ora_exponent(a);
            a := round(a / power(10::numeric, exponent), m.frac);
            IF a >= 10 THEN  -- 9.99 rounded up to 10.0
                exponent := exponent + 1;
                a := round(a / 10, m.frac);
            END IF;
        END IF;
        a := round(a, m.frac);
        zero := a = 0;
        t := a::text;
        int_digits := split_part(t, '.', 1);
        frac_digits := split_part(t, '.', 2);
    ELSE
        a := round(a * power(10::numeric, m.shift), m.frac);
        zero := a = 0;
        t := a::text;
        int_digits := split_part(t, '.', 1);
        frac_digits := split_part(t, '.', 2);
        IF int_digits = '0' THEN int_digits := ''; END IF;
    END IF;
    positions := length(replace(m.int_part, ',', ''));
    width := m.len + CASE WHEN m.sign = 'default' THEN 1 ELSE 0 END;
    IF NOT m.sci AND length(int_digits) > positions THEN
        RETURN repeat('#', width);
    END IF;

    IF m.sci THEN
        body := int_digits;
    ELSE
        first_zero := position('0' IN m.int_part);
        blank_int := m.blank AND int_digits = '';
        ip := string_to_array(repeat(' ', length(m.int_part)), NULL);
        k := length(int_digits);
        FOR pos IN REVERSE length(m.int_part)..1 LOOP
            IF substr(m.int_part, pos, 1) <> ',' THEN
                IF k >= 1 THEN
                    ip[pos] := substr(int_digits, k, 1);
                    k := k - 1;
                ELSIF NOT blank_int AND first_zero > 0 AND pos >= first_zero THEN
                    ip[pos] := '0';
                END IF;
            ELSIF k >= 1 OR (NOT blank_int AND first_zero > 0 AND first_zero < pos) THEN
                ip[pos] := ',';
            END IF;
        END LOOP;
        -- Zero shows one 0 when nothing else would show it.
        IF int_digits = '' AND frac_digits = '' AND NOT blank_int AND first_zero = 0
           AND length(m.int_part) > 0 THEN
            ip[length(m.int_part)] := '0';
        END IF;
        body := array_to_string(ip, '');
    END IF;
    lead := length(body) - length(ltrim(body, ' '));
    prefix := left(body, lead);
    digits := substr(body, lead + 1);
    IF m.point AND NOT (m.blank AND zero) THEN
        IF m.fm AND NOT m.sci THEN
            -- FM drops the trailing zeros that 9s asked for.
            WHILE frac_digits <> '' AND substr(m.frac_mask, length(frac_digits), 1) = '9'
                  AND right(frac_digits, 1) = '0' LOOP
                frac_digits := left(frac_digits, -1);
            END LOOP;
        END IF;
        digits := digits || '.' || frac_digits;
    END IF;
    IF m.sci THEN
        digits := digits || 'E' || CASE WHEN exponent < 0 THEN '-' ELSE '+' END ||
                  lpad(abs(exponent)::text, 2, '0');
    END IF;
    IF m.dollar THEN digits := '$' || digits; END IF;
    negative := negative AND NOT zero;
    digits := CASE m.sign
        WHEN 'default' THEN CASE WHEN negative THEN '-' ELSE ' ' END || digits
        WHEN 'leading' THEN CASE WHEN negative THEN '-' ELSE '+' END || digits
        WHEN 'trailing' THEN digits || CASE WHEN negative THEN '-' ELSE '+' END
        WHEN 'minus' THEN digits || CASE WHEN negative THEN '-' ELSE ' ' END
        ELSE CASE WHEN negative THEN '<' || digits || '>' ELSE ' ' || digits || ' ' END END;
    result := prefix || digits;
    IF m.sci AND NOT m.fm AND length(result) < width THEN
        result := repeat(' ', width - length(result)) || result;
    END IF;
    IF m.blank AND zero AND NOT m.sci THEN
        result := repeat(' ', length(result));
    END IF;
    IF m.fm THEN
        result := btrim(result);
    END IF;
    RETURN nullif(result, '');
END $$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_to_char(n numeric)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT zanto_dialect.ora_text(n) $$;
-- TO_CHAR of text: as it is; with a number mask, the text read as a number.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_to_char(t text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT t $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_to_char(t text, mask text)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_to_char(zanto_dialect.ora_num(t), mask)
$$;

-- The entry of `names` the text holds at `pos` (the longest when several fit; 0 for none) and
-- how many characters it takes; with `abbreviated`, the first three letters of a name fit too.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_name_at(
    txt text, pos int, names text[], abbreviated boolean, OUT entry int, OUT taken int)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    entry := 0;
    taken := 0;
    FOR k IN 1..array_length(names, 1) LOOP
        IF length(names[k]) > taken AND substr(txt, pos, length(names[k])) = names[k] THEN
            entry := k;
            taken := length(names[k]);
        END IF;
    END LOOP;
    IF entry = 0 AND abbreviated THEN
        FOR k IN 1..array_length(names, 1) LOOP
            IF substr(txt, pos, 3) = left(names[k], 3) THEN
                entry := k;
                taken := 3;
            END IF;
        END LOOP;
    END IF;
END $$;

-- TO_DATE(text, mask) with Oracle's defaults (the current year and month, day 1, midnight)
-- and Oracle's errors.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_to_date(input text, mask text)
RETURNS timestamp LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    months text[] := zanto_dialect.ora_month_names();
    roman text[] := zanto_dialect.ora_roman_months();
    days text[] := zanto_dialect.ora_day_names();
    today date := current_date;
    txt text := btrim(input);
    up_txt text := upper(btrim(input));
    up text := upper(mask);
    y int := extract(year FROM today);
    mo int := extract(month FROM today);
    dd int := 1;
    h int := 0;
    mi int := 0;
    s int := 0;
    day_of_year int := 0;
    seconds_of_day int := -1;
    julian bigint := 0;
    pm boolean := false;
    twelve boolean := false;
    meridian boolean := false;
    ti int := 1;
    mp int := 1;
    e int;
    lit text;
    el text;
    num text;
    v bigint;
    best int;
    best_len int;
    century int := extract(year FROM today)::int / 100;
    here int := extract(year FROM today)::int % 100;
    invalid text := format('''%s'' is not a valid date for the format ''%s''', input, mask);
BEGIN
    WHILE mp <= length(up) LOOP
        IF substr(up, mp, 1) = '"' THEN
            e := position('"' IN substr(up, mp + 1));
            lit := substr(mask, mp + 1, CASE WHEN e = 0 THEN length(up) ELSE e - 1 END);
            IF upper(substr(txt, ti, length(lit))) <> upper(lit) THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01861: ' || invalid;
            END IF;
            ti := ti + length(lit);
            mp := CASE WHEN e = 0 THEN length(up) + 1 ELSE mp + e + 1 END;
            CONTINUE;
        END IF;
        el := zanto_dialect.ora_date_element(up, mp);
        IF el IS NULL THEN
            IF substr(up, mp, 1) ~ '[[:alnum:]]' THEN
                RAISE EXCEPTION USING MESSAGE =
                    format('ORA-01821: date format not recognized: ''%s''', mask);
            END IF;
            -- Punctuation of the mask matches any punctuation of the text, or none.
            IF ti <= length(txt) AND substr(txt, ti, 1) !~ '[[:alnum:]]' THEN
                ti := ti + 1;
            END IF;
            mp := mp + 1;
            CONTINUE;
        END IF;
        mp := mp + length(el);
        CONTINUE WHEN ti > length(txt);  -- a shorter text leaves the rest at its default
        CONTINUE WHEN el IN ('FM', 'FX');
        -- The digits an element may take.
        num := substring(substr(txt, ti) FROM '^[0-9]{1,' || CASE
            WHEN el IN ('YYYY', 'SYYYY', 'RRRR') THEN 4
            WHEN el IN ('YYY', 'DDD') THEN 3
            WHEN el IN ('Y', 'D') THEN 1
            WHEN el = 'SSSSS' THEN 5
            WHEN el = 'J' THEN 7
            ELSE 2 END || '}');
        v := num::bigint;
        IF el IN ('YYYY', 'SYYYY', 'RRRR', 'YYY', 'YY', 'Y', 'RR', 'DD', 'DDD', 'HH24', 'HH',
                  'HH12', 'MI', 'SS')
           AND num IS NULL THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01858: ' || invalid;
        END IF;
        IF num IS NOT NULL AND el NOT IN ('MON', 'MONTH', 'MM', 'RM', 'DAY', 'DY', 'AM', 'PM',
                                          'A.M.', 'P.M.') THEN
            ti := ti + length(num);
        END IF;
        CASE
            WHEN el IN ('YYYY', 'SYYYY', 'RRRR') THEN
                y := v;
                IF el = 'RRRR' AND length(num) <= 2 THEN
                    y := CASE WHEN v < 50 THEN (CASE WHEN here < 50 THEN century ELSE century + 1 END)
                              ELSE (CASE WHEN here < 50 THEN century - 1 ELSE century END) END
                         * 100 + v;
                END IF;
            WHEN el IN ('YYY', 'YY', 'Y') THEN
                -- The current century supplies what the text leaves out.
                y := extract(year FROM today)::int
                     - extract(year FROM today)::int % (10 ^ length(el))::int + v;
            WHEN el = 'RR' THEN
                y := CASE WHEN v < 50 THEN (CASE WHEN here < 50 THEN century ELSE century + 1 END)
                          ELSE (CASE WHEN here < 50 THEN century - 1 ELSE century END) END
                     * 100 + v;
            WHEN el IN ('MM', 'MON', 'MONTH') THEN
                -- Oracle reads a month name for MM and a number for MON as well.
                IF num IS NOT NULL THEN
                    mo := v;
                    ti := ti + length(num);
                ELSE
                    SELECT * INTO best, best_len
                      FROM zanto_dialect.ora_name_at(up_txt, ti, months, true);
                    IF best = 0 THEN
                        RAISE EXCEPTION USING MESSAGE = 'ORA-01843: ' || invalid;
                    END IF;
                    ti := ti + best_len;
                    mo := best;
                END IF;
                IF mo < 1 OR mo > 12 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01843: ' || invalid;
                END IF;
            WHEN el = 'RM' THEN
                SELECT * INTO best, best_len
                  FROM zanto_dialect.ora_name_at(up_txt, ti, roman, false);
                IF best = 0 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01843: ' || invalid;
                END IF;
                ti := ti + best_len;
                mo := best;
            WHEN el = 'DD' THEN
                dd := v;
            WHEN el = 'DDD' THEN
                day_of_year := v;
            WHEN el IN ('DAY', 'DY') THEN
                SELECT * INTO best, best_len
                  FROM zanto_dialect.ora_name_at(up_txt, ti, days, true);
                IF best = 0 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01846: ' || invalid;
                END IF;
                ti := ti + best_len;
            WHEN el = 'D' THEN
                IF num IS NULL OR v < 1 OR v > 7 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01839: ' || invalid;
                END IF;
            WHEN el = 'HH24' THEN
                h := v;
                IF h > 23 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01850: ' || invalid; END IF;
            WHEN el IN ('HH', 'HH12') THEN
                h := v;
                twelve := true;
                IF h < 1 OR h > 12 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01849: ' || invalid;
                END IF;
            WHEN el = 'MI' THEN
                mi := v;
                IF mi > 59 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01851: ' || invalid; END IF;
            WHEN el = 'SS' THEN
                s := v;
                IF s > 59 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01852: ' || invalid; END IF;
            WHEN el = 'SSSSS' THEN
                IF num IS NULL OR v > 86399 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01853: ' || invalid;
                END IF;
                seconds_of_day := v;
            WHEN el = 'J' THEN
                IF num IS NULL OR v < 1 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01854: ' || invalid;
                END IF;
                julian := v;
            WHEN el IN ('AM', 'PM', 'A.M.', 'P.M.') THEN
                meridian := true;
                IF substr(up_txt, ti, 4) IN ('A.M.', 'P.M.') THEN
                    pm := substr(up_txt, ti, 1) = 'P';
                    ti := ti + 4;
                ELSIF substr(up_txt, ti, 2) IN ('AM', 'PM') THEN
                    pm := substr(up_txt, ti, 1) = 'P';
                    ti := ti + 2;
                ELSE
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01855: ' || invalid;
                END IF;
            ELSE
                -- Week and quarter elements name no single day.
                RAISE EXCEPTION USING MESSAGE =
                    format('ORA-01820: format code cannot appear in date input format: ''%s''', el);
        END CASE;
    END LOOP;
    IF ti <= length(txt) THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01830: ' || invalid;
    END IF;
    IF twelve OR meridian THEN
        h := h % 12 + CASE WHEN pm THEN 12 ELSE 0 END;
    END IF;
    IF seconds_of_day >= 0 THEN
        h := seconds_of_day / 3600;
        mi := seconds_of_day / 60 % 60;
        s := seconds_of_day % 60;
    END IF;
    IF julian > 0 THEN
        RETURN to_date(julian::text, 'J') + make_time(h, mi, s);
    END IF;
    IF y < 1 OR y > 9999 THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01841: ' || invalid;
    END IF;
    IF day_of_year > 0 THEN
        IF day_of_year > extract(doy FROM make_date(y, 12, 31)) THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01848: ' || invalid;
        END IF;
        RETURN make_date(y, 1, 1) + (day_of_year - 1) + make_time(h, mi, s);
    END IF;
    IF dd < 1 OR dd > extract(day FROM make_date(y, mo, 1) + interval '1 month' - interval '1 day')
    THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01847: ' || invalid;
    END IF;
    RETURN make_date(y, mo, dd) + make_time(h, mi, s);
END $$;

-- TO_DATE(text): the stored form, or the session's DD/MM/YYYY HH24:MI:SS.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_to_date(input text)
RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT zanto_dialect.ora_date_text(input)
$$;

-- Text compared with a date, or TO_DATE without a mask.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_date_text(input text)
RETURNS timestamp LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    t text := btrim(input);
BEGIN
    IF t ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}([ T][0-9]{2}:[0-9]{2}(:[0-9]{2})?)?$' THEN
        BEGIN
            RETURN t::timestamp;
        EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
            NULL;  -- not a date after all: the session's format says why
        END;
    END IF;
    RETURN zanto_dialect.ora_to_date(t, 'DD/MM/YYYY HH24:MI:SS');
END $$;

-- TO_NUMBER(text [, mask]).
CREATE OR REPLACE FUNCTION zanto_dialect.ora_to_number(t text)
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT zanto_dialect.ora_num(t) $$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_to_number(input text, mask text)
RETURNS numeric LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    m record;
    t text := btrim(input);
    negative boolean := false;
    plain text := '';
    int_digits int := 0;
    frac_digits int := 0;
    point boolean := false;
    groups boolean;
    c text;
    i int := 1;
    result numeric;
    invalid text := format('ORA-01722: invalid number: ''%s''', input);
BEGIN
    m := zanto_dialect.ora_number_mask(mask);
    IF m.roman THEN
        RAISE EXCEPTION USING MESSAGE = 'TO_NUMBER: the RN format is not supported';
    END IF;
    IF m.tm THEN
        RETURN zanto_dialect.ora_num(t);
    END IF;
    IF m.hex > 0 THEN
        IF t = '' OR length(t) > m.hex OR t !~* '^[0-9a-f]+$' THEN
            RAISE EXCEPTION USING MESSAGE = invalid;
        END IF;
        EXECUTE 'SELECT x''' || lpad(t, 16, '0') || '''::bigint' INTO result;
        RETURN result;
    END IF;
    CASE m.sign
        WHEN 'default' THEN
            IF left(t, 1) = '-' THEN negative := true; t := substr(t, 2);
            ELSIF left(t, 1) = '+' THEN t := substr(t, 2); END IF;
        WHEN 'leading' THEN
            IF left(t, 1) = '-' THEN negative := true;
            ELSIF left(t, 1) <> '+' THEN RAISE EXCEPTION USING MESSAGE = invalid; END IF;
            t := substr(t, 2);
        WHEN 'trailing' THEN
            IF right(t, 1) = '-' THEN negative := true;
            ELSIF right(t, 1) <> '+' THEN RAISE EXCEPTION USING MESSAGE = invalid; END IF;
            t := left(t, -1);
        WHEN 'minus' THEN
            IF right(t, 1) = '-' THEN negative := true; t := left(t, -1); END IF;
        ELSE
            IF left(t, 1) = '<' THEN
                IF right(t, 1) <> '>' THEN RAISE EXCEPTION USING MESSAGE = invalid; END IF;
                t := substr(t, 2, length(t) - 2);
                negative := true;
            END IF;
    END CASE;
    IF m.dollar AND left(t, 1) = '$' THEN
        t := substr(t, 2);
    END IF;
    t := btrim(t);
    groups := position(',' IN m.int_part) > 0;
    WHILE i <= length(t) LOOP
        c := substr(t, i, 1);
        IF c BETWEEN '0' AND '9' THEN
            plain := plain || c;
            IF point THEN frac_digits := frac_digits + 1; ELSE int_digits := int_digits + 1; END IF;
        ELSIF c = ',' AND groups AND NOT point AND int_digits > 0 THEN
            NULL;
        ELSIF c = '.' AND m.point AND NOT point THEN
            point := true;
            plain := plain || c;
        ELSE
            EXIT;
        END IF;
        i := i + 1;
    END LOOP;
    IF m.sci AND upper(substr(t, i, 1)) = 'E' THEN
        plain := plain || substr(t, i);
        i := length(t) + 1;
    END IF;
    IF i <= length(t) OR int_digits + frac_digits = 0
       OR int_digits > length(replace(m.int_part, ',', '')) OR frac_digits > m.frac THEN
        RAISE EXCEPTION USING MESSAGE = invalid;
    END IF;
    result := zanto_dialect.ora_num(plain);
    IF m.shift > 0 THEN
        result := trim_scale(result / power(10::numeric, m.shift));
    END IF;
    RETURN CASE WHEN negative THEN -result ELSE result END;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Text: Oracle keeps no empty strings, so every result that ends empty is NULL.

-- SUBSTR(s, p [, n]): position 0 counts as 1, a negative one counts from the end.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_substr(s text, p numeric, n numeric)
RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    len int := char_length(s);
    start bigint := greatest(least(trunc(p), len + 1), -(len + 1));
    count bigint := greatest(least(trunc(n), len + 1), -1);
BEGIN
    IF start = 0 THEN
        start := 1;
    ELSIF start < 0 THEN
        start := len + start + 1;
    END IF;
    IF start < 1 OR start > len OR count < 1 THEN
        RETURN NULL;
    END IF;
    RETURN substr(s, start::int, count::int);
END $$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_substr(s text, p numeric)
RETURNS text LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT zanto_dialect.ora_substr(s, p, char_length(s))
$$;

-- INSTR(s, sub [, p [, k]]): the k-th occurrence from p, backwards from the end for p < 0.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_instr(s text, sub text, p numeric, k numeric)
RETURNS numeric LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    n int := char_length(s);
    m int := char_length(sub);
    pos bigint := greatest(least(trunc(p), n + 1), -(n + 1));
    occurrence bigint := least(trunc(k), 1073741824);
BEGIN
    IF occurrence < 1 THEN
        RAISE EXCEPTION USING MESSAGE =
            format('ORA-01428: argument ''%s'' is out of range', occurrence);
    END IF;
    IF pos = 0 OR m = 0 OR m > n THEN
        RETURN 0;
    END IF;
    IF pos > 0 THEN
        FOR i IN pos..(n - m + 1) LOOP
            IF substr(s, i::int, m) = sub THEN
                occurrence := occurrence - 1;
                IF occurrence = 0 THEN RETURN i; END IF;
            END IF;
        END LOOP;
    ELSE
        FOR i IN REVERSE least(n + pos + 1, n - m + 1)..1 LOOP
            IF substr(s, i::int, m) = sub THEN
                occurrence := occurrence - 1;
                IF occurrence = 0 THEN RETURN i; END IF;
            END IF;
        END LOOP;
    END IF;
    RETURN 0;
END $$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_instr(s text, sub text, p numeric)
RETURNS numeric LANGUAGE sql STABLE STRICT AS $$ SELECT zanto_dialect.ora_instr(s, sub, p, 1) $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_instr(s text, sub text)
RETURNS numeric LANGUAGE sql STABLE STRICT AS $$ SELECT zanto_dialect.ora_instr(s, sub, 1, 1) $$;

-- REPLACE(s, from [, to]): no `to` removes `from`; no `from` returns s.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_replace(s text, f text, t text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN f IS NULL THEN s ELSE nullif(replace(s, f, coalesce(t, '')), '') END
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_replace(s text, f text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT zanto_dialect.ora_replace(s, f, NULL) $$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_translate(s text, f text, t text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(translate(s, f, t), '') $$;

-- LPAD/RPAD(s, n [, pad]): cut or padded to n characters; n < 1 is NULL.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_lpad(s text, n numeric, pad text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(lpad(s, least(trunc(n), 32767)::int, pad), '')
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_lpad(s text, n numeric)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT zanto_dialect.ora_lpad(s, n, ' ') $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_rpad(s text, n numeric, pad text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(rpad(s, least(trunc(n), 32767)::int, pad), '')
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_rpad(s text, n numeric)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT zanto_dialect.ora_rpad(s, n, ' ') $$;

-- TRIM(s) and TRIM([LEADING|TRAILING|BOTH] c FROM s) as (s, 'L'|'T'|'B', c).
CREATE OR REPLACE FUNCTION zanto_dialect.ora_trim(s text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(btrim(s, ' '), '') $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_trim(s text, side text, c text)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN char_length(c) <> 1
            THEN zanto_dialect.ora_fail('ORA-30001: trim set should have only one character',
                                        NULL::text)
        ELSE nullif(CASE side WHEN 'L' THEN ltrim(s, c) WHEN 'T' THEN rtrim(s, c)
                              ELSE btrim(s, c) END, '') END
$$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_ltrim(s text, set text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(ltrim(s, set), '') $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_ltrim(s text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(ltrim(s, ' '), '') $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_rtrim(s text, set text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(rtrim(s, set), '') $$;
CREATE OR REPLACE FUNCTION zanto_dialect.ora_rtrim(s text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(rtrim(s, ' '), '') $$;

-- CHR and ASCII in AL32UTF8: a code is the character's UTF-8 bytes read as one number.
CREATE OR REPLACE FUNCTION zanto_dialect.ora_ascii(s text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    b bytea := convert_to(left(s, 1), 'UTF8');
    v numeric := 0;
BEGIN
    IF length(b) = 0 THEN
        RETURN NULL;
    END IF;
    FOR i IN 0..length(b) - 1 LOOP
        v := v * 256 + get_byte(b, i);
    END LOOP;
    RETURN v;
END $$;

CREATE OR REPLACE FUNCTION zanto_dialect.ora_chr(n numeric)
RETURNS text LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    v bigint := trunc(least(greatest(n, -1), 1099511627776));
    b bytea := '';
    r text;
BEGIN
    WHILE v > 0 LOOP
        b := set_byte('\x00'::bytea, 0, (v % 256)::int) || b;
        v := v / 256;
    END LOOP;
    BEGIN
        r := convert_from(b, 'UTF8');
    EXCEPTION WHEN OTHERS THEN
        r := NULL;
    END;
    IF r IS NULL OR char_length(r) <> 1 THEN
        RAISE EXCEPTION USING MESSAGE =
            format('CHR(%s) is no character of the database character set AL32UTF8', n);
    END IF;
    RETURN r;
END $$;

RESET check_function_bodies;
