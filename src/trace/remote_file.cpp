// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/remote_file.h"

#include <fmt/format.h>

#include <atomic>
#include <fstream>
#include <system_error>

#include "platform/uir/runtime.h"
#include "state/instrument.h"
#include "texts/error_texts.h"
#include "texts/file_error_message.h"
#include "texts/fixed_texts.h"

namespace orv::trace {
namespace {

// Builds the text record of a trace and puts it on disk as a whole. remoteRecord writes the
// settings first and then one line per point through remoteLevelText. writeRemoteFile hands the
// finished bytes to replaceFile and reports only the first failure of a row, with
// remoteFileFailing as the state kept from one write to the next.
constexpr std::string_view kEol = "\r\n";
// Latin-1 micro sign.
constexpr char kMicro = '\xB5';

}  // namespace

std::string remoteLevelText(double level) {
  if (level == kNotMeasured) return "-1e300";
  return fmt::format("{:.3f}", level);
}

std::string remoteRecord(const TraceInputs& in, std::span<const double> niv,
                         std::span<const double> nivMem) {
  std::string out;
  // An estimate that spares regrowth, not a limit: 101 points reserve 200 + 2424 bytes, and a
  // longer record still fits.
  out.reserve(200 + static_cast<std::size_t>(in.n) * 24);
  auto line = [&out](std::string_view text) {
    out += text;
    out += kEol;
  };
  line(fmt::format("Nb. Freq. : {}", in.n));
  line(fmt::format("Start : {:.3f} MHz", in.Freq - 0.5 * in.Span));
  line(fmt::format("Stop  : {:.3f} MHz", in.Freq + 0.5 * in.Span));
  if (in.Span == 0) {
    line("Steep : Zero Span");
  } else {
    // Pas1 counts in 100 kHz and Pas2 in 10 kHz: Pas2 = 10 with Pas1 = 2 gives 200 kHz, Pas2 = 2
    // gives 20 kHz.
    line(fmt::format("Steep : {} kHz", in.Pas2 == 10 ? 100 * in.Pas1 : 10 * in.Pas2));
  }
  line(fmt::format("Sweep : {}", ui::valSweep[in.Sweep]));
  line(fmt::format("Resolution BW : {}", ui::BWRes[static_cast<std::size_t>(in.FiltreA)]));
  line(fmt::format("Video BW : {}", ui::BWVideo[static_cast<std::size_t>(in.FiltreV)]));
  line(fmt::format("Detector : {}", ui::Detecteur[in.quasiPeak() ? 1 : 0]));
  line(fmt::format("Ref. level : {:.0f} dB", in.RefdB));
  out += "Unit : dB";
  if (in.dB == 1) {
    out += kMicro;
    out += 'V';
  }
  out += kEol;
  out += kEol;
  const bool withMemory = in.plotM != 0;
  line(withMemory ? fmt::format("Level\t\t{}", ui::TypeRef[static_cast<std::size_t>(in.typMem)])
                  : std::string("Level"));
  for (int i = 0; i < in.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    out += remoteLevelText(niv[k]);
    // nivMem is read only here, so it may be empty without a memory trace; with one it needs in.n
    // levels, as niv does.
    if (withMemory) {
      out += "\t\t";
      out += remoteLevelText(nivMem[k]);
    }
    out += kEol;
  }
  return out;
}

bool replaceFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now; the state is therefore tested
    // after it and before the rename.
    file.close();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

void writeRemoteFile(Context& ctx, std::string_view record) {
  const std::filesystem::path path(kRemoteFileName);
  std::atomic<bool>& failing = ctx.in.flags.remoteFileFailing;
  if (replaceFile(path, record)) {
    failing = false;
    return;
  }
  // exchange returns the old value: false on the first failure, which goes on to the message, and
  // true on later ones, which stop here.
  if (failing.exchange(true)) return;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  const std::string name = (ec ? path : absolute).string();
  // Never wait for the UI thread here: the message is shown from its loop.
  ctx.ui.PostDeferredCall([&ctx, name] {
    // Read when the message is shown, so it follows a language change made in between.
    const int langue = ctx.in.app.langue;
    ctx.ui.MessagePopup(std::string(ui::text(ui::titre_erreur, langue)),
                        ui::fileErrorMessage(ui::ErreurEcritureFichier, langue, name));
  });
}

}  // namespace orv::trace
