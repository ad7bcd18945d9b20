/*
 * Simulates a phone behind a pseudo-terminal: the program opens the slave path given by Geraet as
 * its serial port, and the simulator works the master side. A reader thread (Zuhoeren, Lesen)
 * turns each byte into a timed arrival in m_unterwegs, spaced by the baud rate, and drops bytes
 * not yet arrived when packet mode reports an output flush. A serving thread (Bedienen) wakes on
 * arrivals and on held-back replies, echoes, splits lines at CR, and answers each line through
 * overrides, the PIN2 lock and the longest matching handler prefix. Replies gather in m_ausgang
 * and are written outside m_mutex with their delay, piece size and baud pacing; writes to the
 * master are serialised by m_schreibMutex, and the stop pipe ends every wait.
 */
#include "sim/SimHandy.h"
#include "sim/SimText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace sim {

// Result lines are framed by CR LF on both sides; Prompt leaves out the closing line end, as a
// text prompt does.
std::string Zeile(const std::string& zeile) { return "\r\n" + zeile + "\r\n"; }
std::string Ok() { return "\r\nOK\r\n"; }
std::string Error() { return "\r\nERROR\r\n"; }
std::string CmeError(int code) { return "\r\n+CME ERROR: " + std::to_string(code) + "\r\n"; }
std::string CmsError(int code) { return "\r\n+CMS ERROR: " + std::to_string(code) + "\r\n"; }
std::string Prompt() { return "\r\n> "; }

namespace {

constexpr char CtrlZ = 26;
constexpr char Esc = 27;

// Every command starts with "AT", so a bare "AT" only stands for itself.
bool Passt(const std::string& befehlGross, const std::string& praefixGross)
{
    if (praefixGross == "AT")
        return befehlGross == "AT";
    // Any other prefix matches by comparison against the upper-case command; an empty prefix
    // matches every command, which is what the catch-all handler on "" and Stocken rely on.
    return befehlGross.compare(0, praefixGross.size(), praefixGross) == 0;
}

[[noreturn]] void Fehler(const char* was)
{
    // The message names the step that failed and adds errno's text.
    throw std::runtime_error(std::string("SimHandy: ") + was + ": " + std::strerror(errno));
}

}  // namespace

SimHandy::SimHandy()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        Fehler("posix_openpt");
    char name[128];
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 || ptsname_r(m_master, name, sizeof name) != 0) {
        ::close(m_master);
        Fehler("pty");
    }
    m_geraet = name;
    // The slave stays open for the simulator's whole life, so the master does not see an end of
    // file when the program closes its side.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    if (m_slave < 0 || tcgetattr(m_slave, &t) != 0) {
        if (m_slave >= 0)
            ::close(m_slave);
        ::close(m_master);
        Fehler("slave");
    }
    // Raw mode on the slave keeps the line discipline from echoing or translating CR and LF;
    // Byte_Bearbeiten handles the echo itself.
    cfmakeraw(&t);
    tcsetattr(m_slave, TCSANOW, &t);
    // A non-blocking master lets Lesen drain input until EAGAIN, and lets Schreiben wait with poll
    // when the buffer is full.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Packet mode: the program's output flushes show up as status bytes.
    int paket = 1;
    // In packet mode every read from the master also starts with a status byte, which Lesen checks
    // and strips.
    ioctl(m_master, TIOCPKT, &paket);
    // The destructor writes one byte into this pipe; Zuhoeren, Schreiben and Schlafen_Bis all poll
    // its read end, and because the byte is never read, every later wait returns at once.
    if (pipe2(m_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(m_slave);
        ::close(m_master);
        Fehler("pipe");
    }

    // The empty prefix matches every command, so any command without a longer matching handler is
    // answered with ERROR.
    Handler_Setzen("", [](SimHandy&, const std::string&) { return Antwort{Error(), {}}; });
    Handler_Setzen("AT", [](SimHandy&, const std::string&) { return Antwort{Ok(), {}}; });
    // S3, S4 and S5 are reported as the decimal codes of CR, LF and backspace.
    Handler_Setzen("ATS3?", [](SimHandy&, const std::string&) { return Antwort{Zeile("013") + Ok(), {}}; });
    Handler_Setzen("ATS4?", [](SimHandy&, const std::string&) { return Antwort{Zeile("010") + Ok(), {}}; });
    Handler_Setzen("ATS5?", [](SimHandy&, const std::string&) { return Antwort{Zeile("008") + Ok(), {}}; });
    Handler_Setzen("ATE", [](SimHandy& h, const std::string& befehl) {
        // What follows "ATE": nothing or "0" turns the echo off, "1" turns it on, and anything
        // else is answered with ERROR and changes nothing.
        const std::string rest = befehl.substr(3);
        if (rest.empty() || rest == "0")
            h.m_echo = false;
        else if (rest == "1")
            h.m_echo = true;
        else
            return Antwort{Error(), {}};
        return Antwort{Ok(), {}};
    });
    Handler_Setzen("AT+CGMM", [](SimHandy& h, const std::string&) {
        return Antwort{Zeile(h.Modell) + Ok(), {}};
    });
    Handler_Setzen("AT+CPIN", [](SimHandy& h, const std::string& befehl) {
        // What follows "AT+CPIN". A query checks, in order: a missing SIM (CME 10), then an
        // explicit PinZustand, then the PIN2 lock. "=" with a PIN, quoted or not, is checked
        // against Pin2, and a wrong one gives CME 16. A bare AT+CPIN has fewer than 2 characters
        // left and gets ERROR.
        const std::string rest = befehl.substr(7);
        if (rest == "?" && h.OhneSim)
            return Antwort{CmeError(10), {}};
        if (rest == "?" && !h.PinZustand.empty())
            return Antwort{Zeile("+CPIN: " + h.PinZustand) + Ok(), {}};
        if (rest == "?")
            return Antwort{Zeile(h.Pin2Gesperrt ? "+CPIN: SIM PIN2" : "+CPIN: READY") + Ok(), {}};
        if (rest == "=?")
            return Antwort{Ok(), {}};
        if (rest.size() < 2 || rest[0] != '=')
            return Antwort{Error(), {}};
        std::string pin = rest.substr(1);
        if (pin.size() >= 2 && pin.front() == '"' && pin.back() == '"')
            pin = pin.substr(1, pin.size() - 2);
        if (pin != h.Pin2)
            return Antwort{CmeError(16), {}};
        h.Pin2Gesperrt = false;
        return Antwort{Ok(), {}};
    });
    Handler_Setzen("AT^SMSO", [](SimHandy& h, const std::string&) {
        // This only sets the flag and says OK; serving goes on.
        h.Ausgeschaltet = true;
        return Antwort{Ok(), {}};
    });

    // The threads start only after the default handlers are in place, so the first byte that
    // arrives already finds the full table.
    m_thread = std::thread([this] { Bedienen(); });
    m_leser = std::thread([this] { Zuhoeren(); });
}

SimHandy::~SimHandy()
{
    {
        // m_ende is set under the lock, so Bedienen's predicate sees it when notify_all wakes it;
        // the pipe byte then wakes the reader, any blocked write and any sleep.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_ende = true;
    }
    m_angekommen.notify_all();
    const char stop = 1;
    // The write is retried if a signal interrupts it, because without that byte the reader would
    // never leave poll and join would hang.
    while (::write(m_stopPipe[1], &stop, 1) < 0 && errno == EINTR) {
    }
    m_leser.join();
    m_thread.join();
    if (m_melder.joinable())
        m_melder.join();
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
    ::close(m_slave);
    ::close(m_master);
}

std::string SimHandy::Geraet() const { return m_geraet; }

std::string SimHandy::Empfangen() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_empfangen;
}

void SimHandy::Empfangen_Loeschen()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_empfangen.clear();
    m_befehle.clear();
}

bool SimHandy::Warten_Auf_Empfang(const std::string& teil, int ms) const
{
    std::unique_lock<std::recursive_mutex> lock(m_mutex);
    // Bedienen notifies after every round; the wait ends when teil appears in the bytes received
    // since the last clear, or after ms, and the result says whether it appeared.
    return m_empfangGeaendert.wait_for(lock, std::chrono::milliseconds(ms),
                                       [&] { return m_empfangen.find(teil) != std::string::npos; });
}

std::vector<std::string> SimHandy::Befehle() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_befehle;
}

void SimHandy::Echo_Setzen(bool an)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_echo = an;
}

void SimHandy::Echo_Mit_LF(bool an)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_echoLF = an;
}

void SimHandy::Nur_CR(bool an)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_nurCR = an;
}

void SimHandy::Stumm_Setzen(bool stumm)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_stumm = stumm;
}

void SimHandy::Stueckelung_Setzen(std::size_t bytes, int pause_ms)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_stueckBytes = bytes;
    // The piece settings apply only to replies; a piece size of 0 sends each reply whole, and a
    // negative pause counts as 0.
    m_stueckPause = std::max(0, pause_ms);
}

void SimHandy::Verzoegerung_Setzen(int ms)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The delay holds back each reply and also opens the busy window that Ausgeben sets.
    m_verzoegerung = std::max(0, ms);
}

void SimHandy::Baudrate_Setzen(int baud)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A rate of 0 turns off pacing in both directions.
    m_baud = std::max(0, baud);
}

void SimHandy::Antwort_Setzen(const std::string& praefix, const std::string& rohantwort, int anzahl)
{
    if (anzahl == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Overrides are searched from the newest, so a later one shadows an earlier one with the same
    // prefix; anzahl counts uses, and a negative count never runs out.
    m_ueberschreibungen.push_back({Gross(praefix), rohantwort, false, anzahl});
}

void SimHandy::Schweigen_Bei(const std::string& praefix, int anzahl)
{
    if (anzahl == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A matching command gets no reply at all, and its handler does not run.
    m_ueberschreibungen.push_back({Gross(praefix), {}, true, anzahl});
}

void SimHandy::Antwort_Verlieren_Bei(const std::string& praefix, int anzahl)
{
    if (anzahl == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The handler still runs and changes state, but its reply, an ERROR or a PIN2 error included,
    // is dropped.
    m_ueberschreibungen.push_back({Gross(praefix), {}, true, anzahl, true});
}

void SimHandy::Nachsatz_Bei(const std::string& praefix, const std::string& bytes, int anzahl)
{
    if (anzahl == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The handler runs, and these bytes are appended to its reply.
    m_ueberschreibungen.push_back({Gross(praefix), bytes, false, anzahl, true});
}

void SimHandy::Einschub_Bei(const std::string& praefix, const std::string& nach, const std::string& bytes, int anzahl)
{
    if (anzahl == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Inserts bytes into the replies of matching commands, at the start or after the first line
    // that begins with nach; see Einschieben.
    m_einschuebe.push_back({Gross(praefix), nach, bytes, anzahl});
}

void SimHandy::Ueberschreibungen_Loeschen()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Only the overrides are cleared; injections stay.
    m_ueberschreibungen.clear();
}

void SimHandy::Taub_Wenn_Beschaeftigt(bool taub)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // While deaf, bytes that arrive during the busy window are still logged in m_empfangen but are
    // not processed.
    m_taub = taub;
}

void SimHandy::Prompt_Verlieren(int anzahl)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The next anzahl replies that open data mode lose their trailing prompt, yet data mode is
    // still entered.
    m_promptVerlieren = std::max(0, anzahl);
}

void SimHandy::Echo_Waehrend_Beschaeftigt(bool an)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_echoBeschaeftigt = an;
}

void SimHandy::Stocken(int ms)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A catch-all override for one use: the next command runs but its reply is lost, and from then
    // on replies are held back for ms while echoes go out at once.
    m_ueberschreibungen.push_back({"", {}, true, 1, true});
    m_echoBeschaeftigt = true;
    m_verzoegerung = std::max(0, ms);
}

void SimHandy::Melden_Alle(const std::string& bytes, int ms, int anzahl)
{
    // Only one notifier runs at a time, so the previous one is joined first; this call blocks
    // until it has finished.
    if (m_melder.joinable())
        m_melder.join();
    m_melder = std::thread([this, bytes, ms, anzahl] {
        // Each repetition waits ms and then writes directly, past the output queue and its pacing;
        // stopping or a failed write ends the loop early.
        for (int i = 0; i < anzahl && Schlafen(ms); ++i)
            if (!Schreiben(bytes.data(), bytes.size()))
                return;
    });
}

void SimHandy::Handler_Setzen(const std::string& praefix, Handler handler)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The key is the upper-case prefix, and setting the same prefix again replaces the handler.
    m_handler[Gross(praefix)] = std::move(handler);
}

// Written at once, with no echo handling, delay or baud pacing; the result is discarded.
void SimHandy::Senden(const std::string& bytes) { Schreiben(bytes.data(), bytes.size()); }

// ---- The simulator's thread ------------------------------------------------------------

// Serves what has arrived over the line; the reader thread keeps the line model current meanwhile,
// so a flush of the program is seen at once even while a reply is being sent.
void SimHandy::Bedienen()
{
    for (;;) {
        std::vector<Ausgabe> ausgang;
        {
            std::unique_lock<std::recursive_mutex> lock(m_mutex);
            // Arrivals only ever go onto the back of m_unterwegs with later or equal times, and
            // Ausgeben never queues a held reply earlier than the last one, so checking the front
            // of each queue is enough.
            const auto da = [this] {
                const auto jetzt = std::chrono::steady_clock::now();
                return m_ende || (!m_unterwegs.empty() && m_unterwegs.front().ankunft <= jetzt) ||
                       (!m_spaeter.empty() && m_spaeter.front().faellig <= jetzt);
            };
            while (!da()) {
                // With nothing timed, the wait lasts until the reader or the destructor notifies;
                // otherwise it lasts until the earliest due time.
                if (m_unterwegs.empty() && m_spaeter.empty())
                    m_angekommen.wait(lock);
                else if (m_spaeter.empty())
                    m_angekommen.wait_until(lock, m_unterwegs.front().ankunft);
                else if (m_unterwegs.empty())
                    m_angekommen.wait_until(lock, m_spaeter.front().faellig);
                else
                    m_angekommen.wait_until(lock, std::min(m_unterwegs.front().ankunft, m_spaeter.front().faellig));
            }
            if (m_ende)
                return;
            // Held-back replies that are due go out before the replies to commands that have only
            // now arrived.
            Faellige_Antworten();
            Ankuenfte_Bearbeiten();
            // The swap empties m_ausgang under the lock, and sending then happens without it, so
            // Lesen can record arrivals and flushes during a long, paced send.
            ausgang.swap(m_ausgang);
        }
        m_empfangGeaendert.notify_all();
        for (const Ausgabe& a : ausgang)
            if (!Schicken(a))
                return;
    }
}

void SimHandy::Zuhoeren()
{
    for (;;) {
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // A byte on the stop pipe ends the reader, and so does an interrupted sleep in Lesen.
        if (fds[1].revents || !Lesen())
            return;
        m_angekommen.notify_all();
    }
}

bool SimHandy::Lesen()
{
    char puffer[4097];
    for (;;) {
        const ssize_t n = ::read(m_master, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN means the master has been drained, and the reader goes back to poll.
        if (n < 0 && errno == EAGAIN)
            return true;
        if (n <= 0) {
            // Not expected while the slave is held open; do not spin if it happens.
            return Schlafen(10);
        }
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        const auto jetzt = std::chrono::steady_clock::now();
        // A nonzero status byte marks a control packet, which carries no data.
        if (puffer[0] != TIOCPKT_DATA) {
            if (puffer[0] & TIOCPKT_FLUSHWRITE) {
                // What has arrived stays, even while the answering thread is still busy sending.
                while (!m_unterwegs.empty() && m_unterwegs.back().ankunft > jetzt)
                    m_unterwegs.pop_back();
                m_leitungFrei = jetzt;
            }
            continue;
        }
        // Data starts after the status byte. At 10 bits per byte, a byte takes 10 * 1000000 / baud
        // microseconds, for example 1041 µs at 9600, counted from the later of now and the end of
        // the previous byte.
        for (ssize_t i = 1; i < n; ++i) {
            if (m_baud > 0) {
                m_leitungFrei = std::max(m_leitungFrei, jetzt) + std::chrono::microseconds(10LL * 1000000 / m_baud);
                m_unterwegs.push_back({puffer[i], m_leitungFrei});
            } else {
                m_unterwegs.push_back({puffer[i], jetzt});
            }
        }
    }
}

void SimHandy::Ankuenfte_Bearbeiten()
{
    const auto jetzt = std::chrono::steady_clock::now();
    while (!m_unterwegs.empty() && m_unterwegs.front().ankunft <= jetzt) {
        const Unterwegs u = m_unterwegs.front();
        m_unterwegs.pop_front();
        m_empfangen += u.c;
        // Deafness is judged by the byte's arrival time, not by the moment it is processed, so a
        // byte that arrived after the busy window is handled even if it is taken late.
        if (!m_taub || u.ankunft >= m_beschaeftigtBis)
            Byte_Bearbeiten(u.c);
    }
}

void SimHandy::Faellige_Antworten()
{
    const auto jetzt = std::chrono::steady_clock::now();
    while (!m_spaeter.empty() && m_spaeter.front().faellig <= jetzt) {
        m_ausgang.push_back(m_spaeter.front().ausgabe);
        m_spaeter.pop_front();
    }
}

void SimHandy::Byte_Bearbeiten(char c)
{
    // In data mode, Ctrl-Z hands the collected text to the handler and sends its reply unless
    // muted, and Esc discards the text without a reply. The first LF after the prompt is dropped,
    // because it ends the command's CR LF; every other byte is collected and echoed.
    if (m_datenmodus) {
        if (c == CtrlZ) {
            m_datenmodus = false;
            // The handler is moved out and the member cleared before the call.
            const auto handler = std::move(m_datenHandler);
            m_datenHandler = nullptr;
            const std::string daten = std::move(m_daten);
            m_daten.clear();
            const std::string antwort = handler(daten);
            if (!m_stumm)
                Ausgeben(antwort, true);
        } else if (c == Esc) {
            m_datenmodus = false;
            m_datenHandler = nullptr;
            m_daten.clear();
        } else if (c == '\n' && m_lfNachPrompt) {
            m_lfNachPrompt = false;
        } else {
            m_lfNachPrompt = false;
            m_daten += c;
            if (m_echo && !m_stumm)
                Ausgeben(std::string(1, c), false);
        }
        return;
    }
    // LF and Esc are ignored in command mode, so lines ending in CR or in CR LF are handled alike.
    if (c == '\n' || c == Esc)
        return;
    if (c != '\r') {
        // Echoed as it comes, like a phone does; the line is answered at its CR.
        m_zeile += c;
        if (m_echo && !m_stumm)
            Ausgeben(std::string(1, c), false);
        return;
    }
    const std::string zeile = std::move(m_zeile);
    m_zeile.clear();
    Zeile_Bearbeiten(zeile);
}

void SimHandy::Zeile_Bearbeiten(const std::string& zeile)
{
    // When muted, non-empty lines are still logged but get neither an echoed line end nor a reply.
    if (m_stumm) {
        if (!zeile.empty())
            m_befehle.push_back(zeile);
        return;
    }
    if (m_echo)
        Ausgeben(m_echoLF ? "\r\n" : "\r", false);
    if (zeile.empty())
        return;
    m_befehle.push_back(zeile);
    const std::string gross = Gross(zeile);

    bool verlieren = false;
    std::string nachsatz;
    for (auto it = m_ueberschreibungen.rbegin(); it != m_ueberschreibungen.rend(); ++it) {
        if (!Passt(gross, it->praefix))
            continue;
        // The override is copied before its count can make it erase itself; std::next(it).base()
        // is the forward iterator to the same element.
        const Ueberschreibung u = *it;
        if (it->anzahl > 0 && --it->anzahl == 0)
            m_ueberschreibungen.erase(std::next(it).base());
        // An override that lets the command run leaves the loop with its lose flag and trailer and
        // takes the normal path; any other override replaces the reply (or stays silent) and skips
        // the handler.
        if (u.ausfuehren) {
            verlieren = u.schweigen;
            nachsatz = u.antwort;
            break;
        }
        if (!u.schweigen)
            Ausgeben(Einschieben(gross, u.antwort), true);
        return;
    }

    if (Pin2Gesperrt) {
        for (const std::string& p : Pin2Befehle) {
            if (Passt(gross, Gross(p))) {
                if (!verlieren)
                    Ausgeben(CmeError(17) + nachsatz, true);
                return;
            }
        }
    }

    const Handler* bester = nullptr;
    std::size_t laenge = 0;
    for (const auto& [praefix, handler] : m_handler) {
        // The longest matching prefix wins. Two different prefixes of the same length cannot both
        // match one command, so map order does not change the result.
        if (Passt(gross, praefix) && (!bester || praefix.size() > laenge)) {
            bester = &handler;
            laenge = praefix.size();
        }
    }
    if (!bester) {
        if (!verlieren)
            Ausgeben(Error() + nachsatz, true);
        return;
    }
    // A copy: the handler may replace itself.
    const Handler handler = *bester;
    Antwort antwort = handler(*this, zeile);
    // The trailing prompt is removed only if the reply really ends with it, and the countdown is
    // spent either way.
    if (antwort.daten && m_promptVerlieren > 0) {
        --m_promptVerlieren;
        const std::string prompt = Prompt();
        if (antwort.text.size() >= prompt.size() &&
            antwort.text.compare(antwort.text.size() - prompt.size(), prompt.size(), prompt) == 0)
            antwort.text.resize(antwort.text.size() - prompt.size());
    }
    // A reply with empty text sends nothing, not even the trailer.
    if (!antwort.text.empty() && !verlieren)
        Ausgeben(Einschieben(gross, antwort.text) + nachsatz, true);
    // Data mode starts even when the reply was lost.
    if (antwort.daten) {
        m_datenmodus = true;
        m_lfNachPrompt = true;
        m_daten.clear();
        m_datenHandler = std::move(antwort.daten);
    }
}

std::string SimHandy::Einschieben(const std::string& befehlGross, std::string antwort)
{
    // Only the first matching injection is applied, and a use is counted only when it is actually
    // inserted.
    for (auto it = m_einschuebe.begin(); it != m_einschuebe.end(); ++it) {
        if (!Passt(befehlGross, it->praefix))
            continue;
        std::size_t pos = 0;
        if (!it->nach.empty()) {
            // The first line that starts with `nach`, and the end of its CR LF.
            std::size_t zeile = 0;
            // Steps through the reply one LF at a time until a line starts with nach, or until no
            // lines are left.
            while (zeile != std::string::npos && antwort.compare(zeile, it->nach.size(), it->nach) != 0) {
                const std::size_t lf = antwort.find('\n', zeile);
                zeile = lf == std::string::npos ? lf : lf + 1;
            }
            const std::size_t ende = zeile == std::string::npos ? zeile : antwort.find("\r\n", zeile);
            // With no such line, or no CR LF after it, the reply stays unchanged and the injection
            // is not spent. For "\r\n+CPBR: 1,...\r\n\r\nOK\r\n" with nach "+CPBR", the bytes go
            // right after the entry's CR LF.
            if (ende == std::string::npos)
                return antwort;
            pos = ende + 2;
        }
        antwort.insert(pos, it->bytes);
        if (it->anzahl > 0 && --it->anzahl == 0)
            m_einschuebe.erase(it);
        return antwort;
    }
    return antwort;
}

void SimHandy::Ausgeben(const std::string& roh, bool antwort)
{
    std::string bytes = roh;
    // Only replies lose the LF after each CR; echoes keep it.
    if (antwort && m_nurCR)
        for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 1))
            bytes.erase(p + 1, 1);
    if (bytes.empty())
        return;
    // Echo of data comes byte by byte; keep it in one write.
    if (!antwort && !m_ausgang.empty() && !m_ausgang.back().antwort && m_ausgang.back().baud == m_baud) {
        m_ausgang.back().bytes += bytes;
        return;
    }
    // A reply opens the busy window even when it is held back below.
    if (antwort && m_verzoegerung > 0)
        m_beschaeftigtBis = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_verzoegerung);
    if (antwort && m_echoBeschaeftigt) {
        // Held back so that the echo of what comes meanwhile goes out at once.
        auto faellig = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_verzoegerung);
        // A held reply is never due before the previous one, which keeps the replies in order; its
        // own delay is 0 because the wait is already built into faellig.
        if (!m_spaeter.empty())
            faellig = std::max(faellig, m_spaeter.back().faellig);
        m_spaeter.push_back({faellig, {bytes, true, 0, m_stueckBytes, m_stueckPause, m_baud}});
        return;
    }
    m_ausgang.push_back({bytes, antwort, m_verzoegerung, m_stueckBytes, m_stueckPause, m_baud});
}

bool SimHandy::Schicken(const Ausgabe& a)
{
    if (a.antwort && a.verzoegerung > 0 && !Schlafen(a.verzoegerung))
        return false;
    // Only replies are cut into pieces; echoes go out whole.
    const std::size_t stueck = a.antwort && a.stueckBytes > 0 ? a.stueckBytes : a.bytes.size();
    for (std::size_t pos = 0; pos < a.bytes.size(); pos += stueck) {
        if (pos > 0 && a.stueckPause > 0 && !Schlafen(a.stueckPause))
            return false;
        if (!Takt_Schreiben(a.bytes.data() + pos, std::min(stueck, a.bytes.size() - pos), a.baud))
            return false;
    }
    return true;
}

bool SimHandy::Takt_Schreiben(const char* daten, std::size_t laenge, int baud)
{
    if (baud <= 0)
        return Schreiben(daten, laenge);
    // Groups of about 2 ms on the line, each sent when the line would have carried it.
    const std::size_t gruppe = std::max<std::size_t>(1, static_cast<std::size_t>(baud) / 10 / 500);
    const auto anfang = std::chrono::steady_clock::now();
    for (std::size_t pos = 0; pos < laenge; pos += gruppe) {
        const std::size_t n = std::min(gruppe, laenge - pos);
        if (!Schreiben(daten + pos, n))
            return false;
        const auto bits = static_cast<long long>(pos + n) * 10;
        // Each group waits until the moment the line would have carried all bytes so far, measured
        // from the start, so rounding errors do not add up.
        if (!Schlafen_Bis(anfang + std::chrono::microseconds(bits * 1000000 / baud)))
            return false;
    }
    return true;
}

bool SimHandy::Schreiben(const char* daten, std::size_t laenge)
{
    // The lock keeps the serving thread, the notifier and Senden from mixing their bytes within
    // one write.
    std::lock_guard<std::mutex> lock(m_schreibMutex);
    while (laenge > 0) {
        const ssize_t n = ::write(m_master, daten, laenge);
        if (n > 0) {
            daten += n;
            laenge -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        // The program does not read: wait for room, or for the end.
        pollfd fds[2] = {{m_master, POLLOUT, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return false;
        // A stop byte ends the wait for room and makes the write fail.
        if (fds[1].revents)
            return false;
    }
    return true;
}

bool SimHandy::Schlafen_Bis(std::chrono::steady_clock::time_point bis)
{
    for (;;) {
        // The remaining time is worked out again after every EINTR; the result is true once the
        // time is reached, and false on a stop byte or an error.
        const auto rest = bis - std::chrono::steady_clock::now();
        if (rest <= std::chrono::steady_clock::duration::zero())
            return true;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(rest).count();
        const timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        pollfd stop{m_stopPipe[0], POLLIN, 0};
        const int r = ::ppoll(&stop, 1, &ts, nullptr);
        if (r > 0)
            return false;
        if (r < 0 && errno != EINTR)
            return false;
    }
}

bool SimHandy::Schlafen(int ms)
{
    return Schlafen_Bis(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
}

}  // namespace sim
