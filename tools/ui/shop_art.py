"""The shop's own sprites, drawn into their own atlas ("shop") by tools/ui/gen_ui_art.py:
the preview stage with its plinth and the item frames of the three looks (owned, locked,
unlockable by video)."""


def _doc(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
            % (w, h, w, h, body))


def stage():
    """A dusk-lit hangar back wall with a round plinth the preview stands on."""
    body = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#1d2620"/><stop offset="1" stop-color="#3c4a34"/></linearGradient>'
            '<radialGradient id="spot" cx="0.5" cy="0.35" r="0.6">'
            '<stop offset="0" stop-color="#f2d27a" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#f2d27a" stop-opacity="0"/></radialGradient></defs>'
            '<rect x="0" y="0" width="330" height="210" rx="14" fill="url(#sky)" stroke="#111417" stroke-width="4"/>')
    for x in range(20, 330, 40):
        body += '<rect x="%d" y="8" width="4" height="140" fill="#2a3326"/>' % x
    body += ('<rect x="0" y="0" width="330" height="210" rx="14" fill="url(#spot)"/>'
             '<ellipse cx="165" cy="178" rx="120" ry="22" fill="#111417" opacity="0.6"/>'
             '<ellipse cx="165" cy="170" rx="118" ry="22" fill="#59636b" stroke="#1b1f22" stroke-width="3"/>'
             '<ellipse cx="165" cy="164" rx="100" ry="15" fill="#6f8043"/>'
             '<path d="M70 164 h190" stroke="#c8b27a" stroke-width="2" stroke-dasharray="10 8"/>')
    return _doc(330, 210, body)


def item_frame(fill, edge, light):
    body = ('<rect x="2" y="2" width="60" height="60" rx="9" fill="%s" stroke="%s" stroke-width="4"/>'
            '<rect x="7" y="7" width="50" height="14" rx="5" fill="%s" opacity="0.35"/>' % (fill, edge, light))
    return _doc(64, 64, body)


def window():
    """The frame round the 3-D preview window: a riveted steel edge, open in the middle."""
    body = ('<rect x="3" y="3" width="58" height="58" rx="8" fill="none" stroke="#111417" stroke-width="6"/>'
            '<rect x="5" y="5" width="54" height="54" rx="7" fill="none" stroke="#59636b" stroke-width="4"/>'
            '<rect x="8" y="8" width="48" height="48" rx="5" fill="none" stroke="#b6c98f" stroke-width="1.5" '
            'opacity="0.6"/>')
    for x, y in ((9, 9), (55, 9), (9, 55), (55, 55)):
        body += '<circle cx="%d" cy="%d" r="2.2" fill="#c8b27a"/>' % (x, y)
    return _doc(64, 64, body)


def infinite():
    """The base gun's endless ammunition: a gold lemniscate over a bullet, dark-edged so it
    reads over sand and snow."""
    loop = ('M32 24 C26 14 10 14 10 24 C10 34 26 34 32 24 C38 14 54 14 54 24 C54 34 38 34 32 24 Z')
    body = ('<path d="%s" fill="none" stroke="#111417" stroke-width="10" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="#f2b826" stroke-width="5" stroke-linejoin="round"/>' % (loop, loop))
    return _doc(64, 48, body)


def sprites():
    return [("shop_stage", stage(), 0),
            ("shop_item", item_frame("#3a4733", "#1b1f22", "#b6c98f"), 18),
            ("shop_item_locked", item_frame("#4a4d4f", "#1b1f22", "#9aa4ab"), 18),
            ("shop_item_video", item_frame("#2f5a3a", "#15301c", "#8fe6a3"), 18),
            ("shop_infinite", infinite(), 0),
            ("shop_window", window(), 14)]
