// The one style sheet: for a phone first (one column, large type, targets a thumb can hit), then
// wider screens; the CGA colours only as accents, every text colour at 7:1 or better against its
// background in both schemes; a repair table that becomes a list of entries on a narrow screen.
#include "web/site.h"

namespace dwellkit::web {

// The sheet is one raw string literal, which has static storage, so the returned view stays valid
// for the whole run and callers can hand it on without copying it.
std::string_view style_sheet() {
  // Every colour is a custom property on :root, and the dark media query swaps only those values.
  // The rules below read var(--fg), var(--link) and the others, so they follow the scheme without
  // dark variants of their own. The dark block keeps --accent and inverts figure images, and the
  // print block undoes that with filter:none. Under 40rem the repair table's header row is shrunk
  // to a clipped 1px box rather than removed, and each non-empty cell prints its data-label above
  // itself, so the markup must give every cell that attribute.
  return R"css(:root{color-scheme:light dark;--fg:#111;--bg:#fff;--muted:#444;--link:#0000aa;--accent:#00aaaa;--warn:#aa0000;--line:#999}
@media (prefers-color-scheme:dark){:root{--fg:#eee;--bg:#111;--muted:#bbb;--link:#55ffff;--warn:#ff5555;--line:#666}figure img{filter:invert(1)}}
*{box-sizing:border-box}
html{font:1.25rem/1.5 system-ui,sans-serif;color:var(--fg);background:var(--bg)}
body{margin:0 auto;max-width:50rem;padding:0 1rem 2rem}
a{color:var(--link)}
header{display:flex;flex-wrap:wrap;gap:.5rem 1rem;align-items:center;padding:.5rem 0;border-bottom:.3rem solid var(--accent)}
.home{font-weight:700;text-decoration:none;letter-spacing:.1em}
header form{display:flex;flex:1 1 14rem;min-width:0;gap:.5rem;align-items:center}
header input{flex:1 1 0;width:0;min-width:0}
input,button{font:inherit;padding:.4rem .6rem;min-height:2.75rem}
button{border:2px solid var(--fg);background:var(--bg);color:var(--fg);border-radius:.3rem}
h1{font-size:1.5rem;line-height:1.25;margin:1rem 0 .25rem}
h2{font-size:1.2rem;margin:1.25rem 0 .25rem}
.where{color:var(--muted);margin-top:0}
.caution{color:var(--warn);font-weight:700}
ul,ol{padding-left:1.5rem}
li{margin:.4rem 0}
.guides a,.pages a,.pictures a{display:inline-block;padding:.2rem 0}
table{border-collapse:collapse;width:100%}
th,td{vertical-align:top;text-align:left;padding:.4rem;border-top:1px solid var(--line)}
thead th{border-bottom:.2rem solid var(--accent)}
td p,th p{margin:0 0 .4rem}
@media (max-width:40rem){.repair thead{position:absolute;clip:rect(0 0 0 0);width:1px;height:1px;overflow:hidden}
.repair,.repair tbody,.repair tr,.repair th,.repair td{display:block}
.repair tbody{border-top:.2rem solid var(--accent);margin-top:1rem}
.repair th,.repair td{border:0;padding:.2rem 0}
.repair td:not(:empty)::before{content:attr(data-label);display:block;font-size:.9rem;color:var(--muted);font-weight:700}}
aside{border-left:.3rem solid var(--accent);padding-left:.75rem}
.tasks th{font-weight:400}
figure{margin:1rem 0}
figure img{width:100%;height:auto;border:1px solid var(--line)}
figcaption p{margin:.4rem 0}
pre{white-space:pre-wrap;overflow-wrap:anywhere;font-size:.8rem}
.record{border:2px solid var(--accent);border-radius:.3rem;padding:.25rem .75rem;margin:1rem 0}
.task form{margin:.25rem 0 .75rem}
.pager{display:flex;justify-content:space-between;gap:1rem;margin-top:1.5rem;padding-top:.5rem;border-top:.3rem solid var(--accent)}
.pager a{padding:.5rem 0}
.pager .up{margin:0 auto}
@media print{header,.pager,form{display:none}html{font-size:11pt;color:#000;background:#fff}a{color:#000}figure img{filter:none;border:0}.caution{color:#000}}
)css";
}

// The drawing uses a 16 by 16 viewBox: a filled square behind, one unfilled stroked path for roof
// and walls, and a small rectangle in front. Being vector markup, one text serves any icon size.
std::string_view icon() {
  return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect width="16" height="16" fill="#0000aa"/><path d="M2 8 8 2l6 6M4 7v7h8V7" fill="none" stroke="#55ffff" stroke-width="1.5"/><rect x="7" y="10" width="2" height="4" fill="#ff55ff"/></svg>
)svg";
}

}  // namespace dwellkit::web
