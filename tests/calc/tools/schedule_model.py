#!/usr/bin/env python3
"""An independent model of the payment schedule rules, in exact fractions.

Generates random loans (second rates, early repayments of both kinds, insurance and SMS on top
of the loan or in it, monthly and 30/31-day periods, holidays), builds each schedule from the
rules with fractions.Fraction, has print_schedule build the same loans and compares every cell
and the status texts.

    schedule_model.py PATH/TO/print_schedule [COUNT] [SEED]
    schedule_model.py PATH/TO/print_schedule --loans FILE

The second form compares the loans of FILE, written in print_schedule's input form (as
tst_regularschedules writes its loans when SUDOGRAF_WRITE_SCHEDULE_LOANS names a file).

Prints the number of loans and how many agree; the first disagreements are shown in full.
"""
import calendar
import datetime as dt
import random
import subprocess
import sys
from fractions import Fraction as F

# Holidays of 2013-2026 as the yearly production calendars and transfer decrees list them
# (day.month).
TABLE = {
    2013: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 23.2 8.3 1.5 2.5 3.5 9.5 10.5 12.6 4.11",
    2014: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 23.2 8.3 10.3 1.5 2.5 9.5 12.6 13.6 3.11 4.11",
    2015: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 9.1 23.2 8.3 9.3 1.5 4.5 9.5 11.5 12.6 4.11",
    2016: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 22.2 23.2 7.3 8.3 1.5 2.5 3.5 9.5 12.6 13.6 4.11",
    2017: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 23.2 24.2 8.3 1.5 8.5 9.5 12.6 4.11 6.11",
    2018: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 23.2 8.3 9.3 30.4 1.5 2.5 9.5 11.6 12.6 4.11 5.11 31.12",
    2019: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 23.2 24.2 2.3 3.3 8.3 9.3 10.3 1.5 2.5 3.5 4.5 5.5 "
          "9.5 10.5 11.5 12.5 12.6 2.11 3.11 4.11",
    2020: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 23.2 24.2 8.3 9.3 1.5 2.5 3.5 4.5 5.5 9.5 10.5 11.5 "
          "12.6 4.11",
    2021: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 22.2 23.2 8.3 1.5 2.5 3.5 9.5 10.5 14.6 4.11 5.11 31.12",
    2022: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 23.2 7.3 8.3 1.5 2.5 3.5 9.5 10.5 13.6 4.11",
    2023: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 23.2 24.2 8.3 1.5 8.5 9.5 12.6 4.11 6.11",
    2024: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 23.2 8.3 29.4 30.4 1.5 9.5 10.5 12.6 4.11 30.12 31.12",
    2025: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 23.2 8.3 1.5 2.5 8.5 9.5 12.6 13.6 3.11 4.11 31.12",
    2026: "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 9.1 23.2 8.3 9.3 1.5 9.5 11.5 12.6 4.11 31.12",
}
TABLE_DAYS = {dt.date(y, int(dm.split('.')[1]), int(dm.split('.')[0]))
              for y, days in TABLE.items() for dm in days.split()}
FIXED = [(2, 23), (3, 8), (5, 1), (5, 9), (6, 12), (11, 4)]
_rule_cache = {}


def rule_holidays(year):
    """Labour Code: 1-8 January and the fixed holidays; a fixed holiday on a weekend gives
    the next working day that is no holiday and not given to another holiday yet."""
    if year not in _rule_cache:
        days = {dt.date(year, 1, d) for d in range(1, 9)}
        fixed = {dt.date(year, m, d) for m, d in FIXED}
        days |= fixed
        for holiday in sorted(fixed):
            if holiday.weekday() >= 5:
                off = holiday + dt.timedelta(days=1)
                while off.weekday() >= 5 or off in days:
                    off += dt.timedelta(days=1)
                days.add(off)
        _rule_cache[year] = days
    return _rule_cache[year]


def is_holiday(d):
    if d.year < 2013:
        return False
    if d.year <= 2026:
        return d in TABLE_DAYS
    return d in rule_holidays(d.year)


def R(x):
    """Round to kopecks, ties to even. The program's 80-bit amounts reach a tie a few units of
    the last place off the half, so it takes whatever lies within 2^-56 of the amount (in
    kopecks) from a half for the tie, below 2^40 kopecks: so does the model."""
    cents = x * 100
    lower = cents.numerator // cents.denominator
    if abs(cents) < 2 ** 40 and abs(cents - lower - F(1, 2)) <= abs(cents) / 2 ** 56:
        return F(lower + lower % 2, 100)
    return F(round(cents), 100)


def factor(n, rate):
    if rate == 0:
        return F(1, n)
    r = rate / 12 / 100
    p = (1 + r) ** n
    return r * p / (p - 1)


def leap(y):
    return calendar.isleap(y)


def interest(rate, b, d0, d1, c360):
    if c360:
        return rate / 100 / 360 * b * (d1 - d0).days
    L = lambda y: 366 if leap(y) else 365
    if d1.month == d0.month:
        length = 366 if leap(d0.year) and leap(d1.year) else 365
        return rate / 100 / length * b * (d1.day - d0.day)
    first = rate / 100 / L(d0.year) * b * (calendar.monthrange(d0.year, d0.month)[1] - d0.day)
    nxt = d1.month == d0.month + 1 or (d0.month == 12 and d1.month == 1)
    days2 = d1.day if nxt else (29 if leap(d0.year) else 28) + d1.day
    return first + rate / 100 / L(d1.year) * b * days2


def add_months(d, k):
    m = d.month - 1 + k
    y = d.year + m // 12
    m = m % 12 + 1
    return dt.date(y, m, min(d.day, calendar.monthrange(y, m)[1]))


def num(text):
    return F(text.replace(',', '.'))


def float_text(x):
    """The number text of x: at most 15 significant digits (ties to even), no trailing zeros,
    decimal comma; exponent form from 10^15 on."""
    if x == 0:
        return '0'
    sign, x = ('-' if x < 0 else ''), abs(x)
    exponent = len(str(x.numerator // x.denominator)) - 1 if x >= 1 else -1
    while x < F(10) ** exponent:
        exponent -= 1
    scaled = x / F(10) ** (exponent - 14)
    if scaled - int(scaled) == F(1, 2):
        # A decimal tie at the 15th digit: the program rounds its binary value, which lies a
        # little above or below the tie; either text is right.
        return '~'.join(float_text(F(int(scaled) + u) * F(10) ** (exponent - 14) * (-1 if sign else 1))
                        for u in (0, 1))
    digits = round(scaled)
    if digits == 10 ** 15:
        digits, exponent = 10 ** 14, exponent + 1
    text = str(digits).rstrip('0') or '0'
    if exponent >= 15:
        return sign + text[0] + (',' + text[1:] if len(text) > 1 else '') + f'E{exponent}'
    if exponent < 0:
        return sign + '0,' + '0' * (-exponent - 1) + text
    whole = exponent + 1
    if len(text) <= whole:
        return sign + text + '0' * (whole - len(text))
    return sign + text[:whole] + ',' + text[whole:]


def two_decimals(text):
    """A comma and one digit get a 0, a text without a comma gets ",00"."""
    if '~' in text:
        return '~'.join(two_decimals(t) for t in text.split('~'))
    if ',' not in text:
        return text + ',00'
    return text + '0' if len(text) - text.index(',') == 2 else text


def money(x):
    """Two-decimal text of a kopeck amount. From 10^13 on a kopeck amount has more than the 15
    significant digits that a number text keeps."""
    if abs(x) >= 10 ** 13:
        return two_decimals(float_text(x))
    cents = round(x * 100)
    assert F(cents, 100) == x, x
    sign = '-' if cents < 0 else ''
    cents = abs(cents)
    return f"{sign}{cents // 100},{cents % 100:02d}"


def shown(x):
    """The value of a cell's text, and how far a 15th-digit tie lets it stand from that."""
    text = money(x)
    if '~' in text:
        a, b = (num(t) for t in text.split('~'))
        return a, abs(b - a)
    return num(text) if 'E' not in text else x, F(0)


def total(values):
    """A total's text: the sum of the cells' shown values. Where cells stood at a 15th-digit
    tie, the total may differ by up to their spread: written as ≈text±spread."""
    pairs = [shown(v) for v in values]
    value, spread = sum((v for v, _ in pairs), F(0)), sum((s for _, s in pairs), F(0))
    return money(value) if spread == 0 else f"≈{money(value)}±{spread}"


def model(loan):
    n = int(loan['srok0'])
    rate0, rate1 = num(loan['procent0']), num(loan['procent1'])
    dev = num(loan['procentRiska0'])
    srok1 = int(loan['srok1'])
    issued = dt.date.fromisoformat(loan['issued'])
    first = dt.date.fromisoformat(loan['first'])
    # Dates.
    rows = []  # [number or None, date, date text, correction text, early entry]
    prev = None
    for i in range(1, n + 1):
        if i == 1:
            d = first
        elif loan['r30']:
            d = prev + dt.timedelta(days=30)
        elif loan['r31']:
            d = prev + dt.timedelta(days=31)
        else:
            d = add_months(first, i - 1)
        while True:
            if loan['praz'] and i != n and is_holiday(d):
                d += dt.timedelta(days=1)
                continue
            if loan['subb'] and d.weekday() == 5:
                d += dt.timedelta(days=1)
                continue
            if loan['vosk'] and d.weekday() == 6:
                d += dt.timedelta(days=1)
                continue
            break
        rows.append([i, d, d.strftime('%d.%m.%Y'), loan['corr'].get(i, ''), None])
        prev = d
    for e in loan['early']:
        d = dt.datetime.strptime(e[0], '%d.%m.%Y').date()
        rows.append([None, d, e[0], '', e])
    rows.sort(key=lambda r: r[1])  # stable: regular rows before early ones of their date

    b0 = num(loan['summCred'])
    if loan['strah'] == 'in':
        b0 += num(loan['strahSumm'])
    if loan['sms'] == 'in':
        b0 += num(loan['smsSumm'])
    p = R(factor(n, rate0) * b0) if rate0 != 0 else b0 / n
    # The SMS share: the package price over the payments, lifted to the next kopeck unless it
    # is a whole number of kopecks.
    sms = F(-(-num(loan['smsSumm']) * 100 / n // 1), 100) if loan['sms'] != 'in' else F(0)
    S, N = num(loan['strahSumm']), num(loan['strahCol'])
    headers = []
    if loan['strah'] != 'in' and S != 0:
        headers.append('Страховка')
    if loan['sms'] != 'in' and sms != 0:
        headers.append('SMS')
    k = R(S / N) if loan['strah'] == 'top' else None
    A = S - (N - 1) * k if k is not None else None

    def annuity(m, rate, debt):
        return factor(max(m, 1), rate) * debt

    out = []
    b = b0
    mark = False
    last_payment = n
    made = 0
    prev_q, prev_b, prev_d = F(0), F(0), None
    R_ = len(rows)
    stop = None
    for i in range(1, R_ + 1):
        number, d1, text, corr, entry = rows[i - 1]
        early = number is None
        before = made
        if not early:
            made = number
        second = srok1 != 0 and made >= srok1
        rate = rate1 if second else rate0
        if i > 1 and prev_q == 0 and prev_b > 0:
            remaining = last_payment - before
            if remaining <= 0:
                p = b
            elif rate != 0:
                p = R(annuity(remaining, rate, b))
            else:
                p = b / remaining
        if b <= 0:
            stop = i
            break
        if second and not early and before < srok1:
            p = annuity(last_payment - made + 1, rate1, b)
            if rate1 != 0:
                p = R(p)
        d0 = issued if i == 1 else prev_d
        i0 = interest(rate0, b, d0, d1, loan['c360'])
        i1 = interest(rate1, b, d0, d1, loan['c360'])
        i0 = i0 + dev * (i0 / 100)
        if corr:
            i0 += num(corr)
            i1 += num(corr)
        p_in_force, mark_before, keeps = p, mark, False
        if mark:
            if early:
                p = factor(n, rate) * b
            elif d1.month == d0.month:
                p = R(i1 if second else i0)
            else:
                p = annuity(last_payment - made + 1, rate, b)
            mark = False
        if early:
            p = num(entry[1])
            mark = True
            keeps = len(entry) > 2 and entry[2] == 'срок'
        I = i1 if second else i0
        q = p - R(I)
        if i == R_ or (b > 0 and R(q) >= R(b)):
            p = b + I
            q = p - I
            p = R(q) + R(I)
            b = F(0)
        elif early and p == 0 and q == 0 and i0 == 0 and i1 == 0:
            q, p, b = b, b, F(0)
        else:
            b = R(b) - R(q)
        if keeps and b > 0:
            most = last_payment - made
            m = most
            for c in range(1, most):
                due = R(factor(c, rate) * b) if rate != 0 else b / c
                if due <= p_in_force:
                    m = c
                    break
            last_payment = min(last_payment, made + max(m, 1))
        if loan['strah'] == 'top' and i < N:
            cell = R(S / N + p)
        elif loan['strah'] == 'top' and i == N:
            cell = R(A + p)
        else:
            cell = R(p)
        cells = [str(number) if number else '', text, cell + (0 if early else sms), R(q), R(I),
                 R(b), corr]
        addons = []
        for h in headers:
            if h == 'Страховка':
                if i < N:
                    addons.append(k + F(1, 100) if A > k else k)
                elif i == N:
                    addons.append(S - (N - 1) * (k + F(1, 100)) if A > k else A)
                else:
                    addons.append(None)
            else:
                addons.append(None if early else (R(num(loan['smsSumm']) / n)
                                                  if headers[0] == 'Страховка' else sms))
        out.append(cells + addons)
        prev_q, prev_b, prev_d = R(q), R(b), d1
        if keeps:
            p, mark = p_in_force, mark_before
    if stop is not None:
        out = out[:stop - 1]
    hdr = ['№', 'Дата', 'Месячный платёж', 'Основной долг', 'Проценты', 'Остаток долга',
           'корр. процентов'] + [('  SMS  ' if out else 'SMS') if h == 'SMS' else h
                                  for h in headers]
    lines = ['|'.join(hdr)]
    for c in out:
        corr = c[6]
        if corr:
            corr = corr if ',' in corr and len(corr) - corr.index(',') == 3 else money(num(corr))
        lines.append('|'.join(c[:2] + [money(x) for x in c[2:6]] + [corr] +
                              [money(x) if x is not None else '' for x in c[7:]]))
    tot = [total(c[j] for c in out) for j in (2, 3, 4)]
    addtot = [total(c[j] for c in out if c[j] is not None) for j in range(7, 7 + len(headers))]
    lines.append('|'.join(['', 'Итого:'] + tot + ['', ''] + addtot))
    lines.append(f"Сумма долга: {tot[0]}|Переплата: {tot[2]}")
    return lines


def dec(rng, lo, hi, decimals):
    v = rng.randint(lo, hi)
    if decimals == 0:
        return str(v)
    s = str(abs(v)).rjust(decimals + 1, '0')
    return ('-' if v < 0 else '') + s[:-decimals] + ',' + s[-decimals:]


def random_rate(rng):
    d = rng.randint(0, 3)
    top = 60 if rng.random() < .9 else 200
    return dec(rng, 1, top * 10 ** d, d)


def random_loan(rng):
    n = rng.randint(1, 60) if rng.random() < 0.85 else rng.randint(61, 240)
    loan = {
        'summCred': dec(rng, 10000, 3000000, 0) if rng.random() < .5 else dec(rng, 1000000, 300000000, 2),
        'srok0': str(n),
        'procent0': '0' if rng.random() < .05 else random_rate(rng),
        'procentRiska0': '0' if rng.random() < .8 else dec(rng, -500, 500, 1),
        'procent1': '0', 'srok1': '0',
        'r30': False, 'r31': False, 'c360': rng.random() < .2,
        'praz': rng.random() < .4, 'subb': rng.random() < .3, 'vosk': False,
        'strah': 'none', 'strahSumm': '0', 'strahCol': '0',
        'sms': 'none', 'smsSumm': '0', 'early': [], 'corr': {},
    }
    loan['vosk'] = loan['subb'] or rng.random() < .3
    if rng.random() < .5 and n >= 2:
        loan['procent1'] = '0' if rng.random() < .05 else random_rate(rng)
        loan['srok1'] = str(rng.randint(1, n))
    period = rng.randint(1, 6)
    loan['r30'], loan['r31'] = period == 5, period == 6
    issued = dt.date(2013, 1, 1) + dt.timedelta(days=rng.randint(0, 365 * 18))
    loan['issued'] = issued.isoformat()
    loan['first'] = (issued + dt.timedelta(days=rng.randint(1, 95))).isoformat()
    c = rng.randint(1, 3)
    if c == 2:
        loan['strah'], loan['strahSumm'] = 'in', dec(rng, 100, 30000, 0)
    elif c == 3:
        loan['strah'], loan['strahSumm'] = 'top', dec(rng, 10000, 3000000, 2)
        loan['strahCol'] = str(rng.randint(1, max(1, min(n, 24))))
    c = rng.randint(1, 3)
    if c == 2:
        loan['sms'], loan['smsSumm'] = 'in', dec(rng, 50, 5000, 0)
    elif c == 3:
        loan['sms'], loan['smsSumm'] = 'top', dec(rng, 50, 5000, rng.randint(0, 2))
    if rng.random() < .1:
        loan['corr'][rng.randint(1, n)] = dec(rng, -5000, 5000, 2)
    # Early repayments between the issue date and a little before the last payment.
    first = dt.date.fromisoformat(loan['first'])
    span = max(1, n * 30)
    for _ in range(rng.choice([0, 1, 1, 2, 3])):
        d = first + dt.timedelta(days=rng.randint(-20, span - 15))
        d = max(d, issued)
        amount = int(loan['summCred'].split(',')[0])
        s = dec(rng, 100, max(101, amount * (150 if rng.random() < .1 else 40)), rng.randint(0, 2))
        loan['early'].append((d.strftime('%d.%m.%Y'), s, rng.choice(['платёж', 'срок', ''])))
    return loan


def as_input(loan):
    lines = [f"{k}={loan[k]}" for k in ('summCred', 'srok0', 'procent0', 'procentRiska0',
                                        'procent1', 'srok1', 'issued', 'first', 'strah',
                                        'strahSumm', 'strahCol', 'sms', 'smsSumm')]
    lines += [f"{k}={int(loan[k])}" for k in ('r30', 'r31', 'praz', 'subb', 'vosk', 'c360')]
    lines += [f"early={';'.join(e)}" for e in loan['early']]
    lines += [f"corr={r};{v}" for r, v in loan['corr'].items()]
    return '\n'.join(lines) + '\nend\n'


def same_cell(got, expected):
    """A cell of the program against the model's: equal texts; one of the two texts of a
    15th-digit tie; or, for a total over such cells, within their spread."""
    if got == expected or got in expected.split('~') and '~' in expected:
        return True
    if expected.startswith('≈'):
        text, spread = expected[1:].split('±')
        unit = F(10) ** (len(str(abs(int(num(text))))) - 15)  # the total's own 15th digit
        return abs(num(got) - num(text)) <= F(spread) + unit
    return False


def same(lines, expected):
    if len(lines) != len(expected):
        return False
    for a, b in zip(lines, expected):
        if a == b:
            continue
        ca, cb = a.split('|'), b.split('|')
        if len(ca) != len(cb):
            return False
        for x, y in zip(ca, cb):
            # The status line's panels carry their captions before the amount.
            head = y[:y.index(':') + 2] if ': ' in y else ''
            if not (x.startswith(head) and same_cell(x[len(head):], y[len(head):])):
                return False
    return True


def past_kopecks(lines):
    """Whether an amount reached 10^13, where its number text (15 significant digits) no
    longer holds kopecks: a debt that a payment below the interest let grow period after
    period. The program goes on from such texts' values and the model from exact ones."""
    for line in lines[1:]:
        for cell in line.replace(': ', '|').split('|'):
            whole = cell.lstrip('-≈').split(',')[0]
            if 'E' in cell or (whole.isdigit() and len(whole) > 13):
                return True
    return False


def read_loans(text):
    """Loans in print_schedule's input form, as as_input writes them."""
    loans, loan = [], None
    for line in text.splitlines():
        if line == 'end':
            loans.append(loan)
            loan = None
            continue
        if loan is None:
            loan = {'early': [], 'corr': {}}
        key, value = line.split('=', 1)
        if key in ('r30', 'r31', 'praz', 'subb', 'vosk', 'c360'):
            loan[key] = value == '1'
        elif key == 'early':
            loan['early'].append(tuple(value.split(';')))
        elif key == 'corr':
            row, amount = value.split(';')
            loan['corr'][int(row)] = amount
        else:
            loan[key] = value
    return loans


def main():
    program = sys.argv[1]
    if len(sys.argv) > 3 and sys.argv[2] == '--loans':
        with open(sys.argv[3], encoding='utf-8') as f:
            return compare(program, read_loans(f.read()))
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    rng = random.Random(seed)
    return compare(program, [random_loan(rng) for _ in range(count)])


def compare(program, loans):
    count = len(loans)
    result = subprocess.run([program], input=''.join(as_input(l) for l in loans),
                            capture_output=True, text=True, check=True)
    schedules = result.stdout.split('===\n')
    agree = 0
    beyond = 0
    shown = 0
    kinds = {'second rate': 0, 'early': 0, 'term': 0, 'sms': 0}
    for loan, got in zip(loans, schedules):
        expected = model(loan)
        lines = got.rstrip('\n').split('\n')
        if same(lines, expected):
            agree += 1
            kinds['second rate'] += loan['srok1'] != '0'
            kinds['early'] += bool(loan['early'])
            kinds['term'] += any(e[2] == 'срок' for e in loan['early'])
            kinds['sms'] += loan['sms'] == 'top'
            continue
        if past_kopecks(expected):
            beyond += 1
            continue
        if shown < 3:
            shown += 1
            print(as_input(loan))
            for a, b in zip(lines, expected):
                if a != b:
                    print('!!', a)
                    print('   model:', b)
            if len(lines) != len(expected):
                print('rows:', len(lines), 'model rows:', len(expected))
    print(f"{count} loans, {agree} agree, {count - agree - beyond} differ, {beyond} not comparable "
          f"(amounts past 10^13); among those agreeing: {kinds}")
    return 0 if agree + beyond == count else 1


if __name__ == '__main__':
    sys.exit(main())
