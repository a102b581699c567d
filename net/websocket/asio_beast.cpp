// The non-template code of Asio and Beast, compiled once here (their separate-compilation mode) rather than
// inline in every file that uses them; `qm_asio` gives its users the switch.
#include <boost/asio/impl/src.hpp>
#include <boost/beast/src.hpp>
