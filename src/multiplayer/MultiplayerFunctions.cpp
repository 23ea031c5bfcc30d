/*
 * Implements the mplay_ script functions over the runtime's Multiplayer state. A script opens a
 * connection (only TCP/IP has one), then creates a session, or finds one and joins it, and then
 * lists players, sends and receives messages and shares indexed data. Functions that read received
 * data call processIncoming first, so the queue and the shared array hold what the last service
 * brought in. Most handlers return without setting a result when there is no connection or
 * session. The table at the end maps each script name to its handler and argument count.
 */
#include "multiplayer/MultiplayerFunctions.h"

#include "script/Arguments.h"
#include "multiplayer/Multiplayer.h"
#include "runtime/Runtime.h"

namespace tessaly::multiplayer {

namespace {

using script::intArg;
using script::realArg;
using script::textArg;
using script::Call;
using script::RValue;

// Network failures and missing connections give 0 and report nothing.
void setText(RValue& result, std::string_view text) {
  result = RValue(script::RString(text));
}
// The modes follow the rounded value, not the usual truth of 0.5 and above.
bool nonZeroArg(const Call& call, int i) {
  // The real argument is converted to an integer before it is tested against 0.
  return script::toInt64(realArg(call, i)) != 0;
}
template <class T>
const T* listed(const std::vector<T>& list, std::int32_t index) {
  // Negative or too-large indices give null, so callers fall back to empty text or no result.
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

// A player argument: an id (0 for all), or a name looked up in a refreshed list; nothing when no
// player has that name.
std::optional<std::int32_t> playerArg(Multiplayer& mp, const Call& call, int i) {
  // Non-string arguments pass through as ids without being checked against the list; for names,
  // the first player with an equal name wins.
  if (!call.args[i].isString()) return intArg(call, i);
  mp.refreshPlayers();
  for (const PlayerEntry& p : mp.players)
    if (p.name == textArg(call, i)) return p.id;
  return std::nullopt;
}

void init_tcpip(Call& call, RValue& result) {
  Multiplayer& mp = multiplayer(call.rt);
  // Init does nothing while a connection stands; mplay_end must come first.
  if (mp.connection != ConnectKind::None) return;
  const std::optional<Endpoint> endpoint = parseEndpoint(textArg(call, 0));
  if (!endpoint) return;
  // The session is built here but opens no socket until create or join.
  mp.session = std::make_unique<Session>(makeEnetTransport(), mp.game, *endpoint);
  mp.connection = ConnectKind::TcpIp;
  result = 1.0;
}
// IPX, modems and serial cables have no link here: these connections never open.
void init_unavailable(Call&, RValue&) {}

void connect_status(Call& call, RValue& result) {
  result = static_cast<double>(multiplayer(call.rt).connection);
}
void end(Call& call, RValue&) {
  Multiplayer& mp = multiplayer(call.rt);
  // Destroying the session runs its end, so the others are told before the connection is marked
  // closed.
  mp.session.reset();
  mp.connection = ConnectKind::None;
}
void ipaddress(Call&, RValue& result) {
  setText(result, localAddressText());
}

void session_mode(Call& call, RValue&) {
  multiplayer(call.rt).hostMayMove = nonZeroArg(call, 0);
}
void session_create(Call& call, RValue& result) {
  Multiplayer& mp = multiplayer(call.rt);
  // Needs a connection and no current session; a player limit of 0 or less means no limit.
  if (!mp.session || mp.inSession()) return;
  if (mp.session->create(std::string(textArg(call, 0)), intArg(call, 1), std::string(textArg(call, 2)),
                         mp.hostMayMove))
    result = 1.0;
}
void session_find(Call& call, RValue& result) {
  Multiplayer& mp = multiplayer(call.rt);
  if (!mp.session) return;
  // Blocks the script for up to findTimeoutMs while answers arrive, and replaces the previous list
  // even when nothing is found.
  mp.found = mp.session->find(mp.findTimeoutMs);
  result = static_cast<double>(mp.found.size());
}
void session_name(Call& call, RValue& result) {
  if (const FoundSession* s = listed(multiplayer(call.rt).found, intArg(call, 0)))
    setText(result, s->name);
  else
    setText(result, "");
}
void session_join(Call& call, RValue& result) {
  Multiplayer& mp = multiplayer(call.rt);
  // The index is into the list from the last mplay_session_find; the call blocks for up to
  // joinTimeoutMs waiting for the host's Welcome.
  const FoundSession* s = listed(mp.found, intArg(call, 0));
  if (!mp.session || mp.inSession() || !s) return;
  if (mp.session->join(*s, std::string(textArg(call, 1)), mp.joinTimeoutMs)) result = 1.0;
}
void session_status(Call& call, RValue& result) {
  result = static_cast<double>(multiplayer(call.rt).status());
}
void session_end(Call& call, RValue&) {
  Multiplayer& mp = multiplayer(call.rt);
  // Leaves the session but keeps the connection, so a new create or join can follow without
  // another init.
  if (mp.session) mp.session->end();
}

void player_find(Call& call, RValue& result) {
  Multiplayer& mp = multiplayer(call.rt);
  if (!mp.inSession()) return;
  // Counts only after refreshing, so player_name and player_id index the same list this count
  // describes.
  mp.refreshPlayers();
  result = static_cast<double>(mp.players.size());
}
void player_name(Call& call, RValue& result) {
  const PlayerEntry* p = listed(multiplayer(call.rt).players, intArg(call, 0));
  setText(result, p ? std::string_view(p->name) : std::string_view());
}
void player_id(Call& call, RValue& result) {
  if (const PlayerEntry* p = listed(multiplayer(call.rt).players, intArg(call, 0)))
    result = static_cast<double>(p->id);
}

void data_write(Call& call, RValue& result) {
  Multiplayer& mp = multiplayer(call.rt);
  const std::int32_t index = intArg(call, 0);
  // Indices outside 0 to 1000000 are ignored, which bounds how far the array can grow.
  if (index < 0 || index > kMaxSharedIndex) return;
  // The slot is created even when the send below fails, so a write that fails still lengthens the
  // array.
  if (mp.shared.size() <= static_cast<std::size_t>(index))
    mp.shared.resize(static_cast<std::size_t>(index) + 1);
  // Addressed to player 0, which Session::send treats as everyone.
  TMess update{0, kKindSharedData, index, call.args[1]};
  // Kept only once it is on its way, so every player sees the same array.
  if (!mp.session || !mp.session->send(0, update, mp.guaranteedData)) return;
  mp.shared[static_cast<std::size_t>(index)] = call.args[1];
  result = 1.0;
}
void data_read(Call& call, RValue& result) {
  Multiplayer& mp = multiplayer(call.rt);
  mp.processIncoming();
  // An index past the array, or a negative one, leaves the result unset.
  if (const RValue* v = listed(mp.shared, intArg(call, 0))) result = *v;
}
void data_mode(Call& call, RValue&) {
  multiplayer(call.rt).guaranteedData = nonZeroArg(call, 0);
}

void send(Call& call, RValue& result, bool guaranteed) {
  Multiplayer& mp = multiplayer(call.rt);
  // Requires a session with a role, not just a connection.
  if (!mp.inSession()) return;
  const std::optional<std::int32_t> to = playerArg(mp, call, 0);
  // An unknown name sends nothing, and id 0 sends to everyone.
  if (to && mp.session->send(*to, TMess{*to, kKindUserMessage, intArg(call, 1), call.args[2]}, guaranteed))
    result = 1.0;
}
void message_send(Call& call, RValue& result) {
  send(call, result, false);
}
void message_send_guaranteed(Call& call, RValue& result) {
  send(call, result, true);
}

void message_receive(Call& call, RValue& result) {
  Multiplayer& mp = multiplayer(call.rt);
  mp.processIncoming();
  const std::optional<std::int32_t> from = playerArg(mp, call, 0);
  if (!from) return;
  // The message is copied into current because the queue may later erase it; message_id,
  // message_value and message_player describe this copy until the next successful receive.
  if (const TMess* m = mp.queue.take(*from)) {
    mp.current = *m;
    result = 1.0;
  }
}
void message_id(Call& call, RValue& result) {
  result = static_cast<double>(multiplayer(call.rt).current.id);
}
void message_value(Call& call, RValue& result) {
  result = multiplayer(call.rt).current.value;
}
void message_player(Call& call, RValue& result) {
  result = static_cast<double>(multiplayer(call.rt).current.player);
}
void message_name(Call& call, RValue& result) {
  Multiplayer& mp = multiplayer(call.rt);
  // The sender is looked up in a refreshed list, so a sender who has since left shows as
  // "(unknown)".
  mp.refreshPlayers();
  for (const PlayerEntry& p : mp.players)
    if (p.id == mp.current.player) return setText(result, p.name);
  setText(result, "(unknown)");
}
void message_count(Call& call, RValue& result) {
  Multiplayer& mp = multiplayer(call.rt);
  mp.processIncoming();
  // Counts only untaken messages from that player, or from everyone for 0.
  if (const std::optional<std::int32_t> from = playerArg(mp, call, 0))
    result = static_cast<double>(mp.queue.count(*from));
}
void message_clear(Call& call, RValue&) {
  Multiplayer& mp = multiplayer(call.rt);
  mp.processIncoming();
  // Clearing everyone's messages with 0 also erases every entry already taken.
  if (const std::optional<std::int32_t> from = playerArg(mp, call, 0)) mp.queue.clear(*from);
}

// Each entry gives the script name, the handler and the argument count; the unavailable
// connections declare argument counts that their shared handler never reads.
constexpr script::FunctionSpec kFunctions[] = {
    {"mplay_init_ipx", init_unavailable, 0},
    {"mplay_init_tcpip", init_tcpip, 1},
    {"mplay_init_modem", init_unavailable, 2},
    {"mplay_init_serial", init_unavailable, 5},
    {"mplay_connect_status", connect_status, 0},
    {"mplay_end", end, 0},
    {"mplay_session_mode", session_mode, 1},
    {"mplay_session_create", session_create, 3},
    {"mplay_session_find", session_find, 0},
    {"mplay_session_name", session_name, 1},
    {"mplay_session_join", session_join, 2},
    {"mplay_session_status", session_status, 0},
    {"mplay_session_end", session_end, 0},
    {"mplay_player_find", player_find, 0},
    {"mplay_player_name", player_name, 1},
    {"mplay_player_id", player_id, 1},
    {"mplay_data_write", data_write, 2},
    {"mplay_data_read", data_read, 1},
    {"mplay_data_mode", data_mode, 1},
    {"mplay_message_send", message_send, 3},
    {"mplay_message_send_guaranteed", message_send_guaranteed, 3},
    {"mplay_message_receive", message_receive, 1},
    {"mplay_message_id", message_id, 0},
    {"mplay_message_value", message_value, 0},
    {"mplay_message_player", message_player, 0},
    {"mplay_message_name", message_name, 0},
    {"mplay_message_count", message_count, 1},
    {"mplay_message_clear", message_clear, 1},
    {"mplay_ipaddress", ipaddress, 0},
};

}  // namespace

std::span<const script::FunctionSpec> multiplayerFunctions() {
  return kFunctions;
}

}  // namespace tessaly::multiplayer
